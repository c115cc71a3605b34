/*
 * Runs the main window: loads the controls from the form description, shows the panel of the
 * chosen tab and hides the others, and passes button clicks to the calculator functions in calc/.
 * Each calculator page has one Calculator, which wraps the page's edits; a click finds its
 * Calculator by the button that sent it. Computing and the key filter share one number format,
 * which is read again when the locale changes.
 */
#include "main_window.h"

#include <stdexcept>

#include "calc/field_ops.h"
#include "rtl/system_locale.h"
#include "vcl/dialogs.h"

namespace ui {

MainWindow* mainWindow = nullptr;

namespace {

// An edit field as the calculators see it. It holds the window's member, so
// it follows the control the member holds.
class EditField : public calc::Field {
public:
    // Only binds the reference, so the member may still be null here. The other methods
    // dereference it and need the control to exist.
    explicit EditField(TEdit*& edit) : edit_(edit) {}
    std::u16string text() const override { return vcl::Text(*edit_); }
    void setText(const std::u16string& text) override { vcl::SetText(*edit_, text); }
    bool isEmpty() const override { return vcl::TextLength(*edit_) == 0; }

private:
    TEdit*& edit_;
};

void showNotice(const std::u16string& text) { vcl::ShowMessage(text); }

// Where the description puts the launch panel; the other panels are stored further down and are
// moved up to this place.
constexpr int kPageLeft = 11;
constexpr int kPageTop = 27;

}  // namespace

// A calculator page as calc/ sees it: an adapter over each edit of the
// page, in the order of the page's description.
class MainWindow::Calculator {
public:
    Calculator(MainWindow& window, const CalculatorLayout& layout) : layout_(layout) {
        // pointers_ keeps addresses of elements of fields_. Without the reserve, a growing vector
        // would move its elements and leave those addresses dangling.
        fields_.reserve(layout.edits.size());
        for (TEdit* MainWindow::* edit : layout.edits) {
            fields_.emplace_back(window.*edit);
            pointers_.push_back(&fields_.back());
        }
    }

    bool owns(TObject* button, const MainWindow& window) const {
        return button == vcl::senderOf(*(window.*layout_.computeButton)) ||
               button == vcl::senderOf(*(window.*layout_.clearButton));
    }
    void compute(const rtl::NumberFormat& format) {
        layout_.page->compute(fields(), showNotice, format);
    }
    void clear() { layout_.page->clear(fields()); }

private:
    calc::PageFields fields() const { return {pointers_.data(), pointers_.size()}; }

    // Refers into the constant table behind calculatorLayouts(), which outlives every window.
    const CalculatorLayout& layout_;
    std::vector<EditField> fields_;
    std::vector<calc::Field*> pointers_;
};

MainWindow::MainWindow() : vcl::TForm(mainWindowDescription().form) {
    Load(*this, mainWindowDescription());
    for (const CalculatorLayout& layout : calculatorLayouts())
        calculators_.push_back(std::make_unique<Calculator>(*this, layout));
    numberFormat_ = rtl::systemNumberFormat();
}

// Defined here because the unique_ptrs need the complete Calculator to delete it, and the header
// only declares that class.
MainWindow::~MainWindow() = default;

MainWindow::Calculator& MainWindow::calculatorOf(TObject* sender) {
    for (const auto& calculator : calculators_) {
        if (calculator->owns(sender, *this)) return *calculator;
    }
    throw std::logic_error("a button of no calculator page");
}

// ---------------------------------------------------------------------------
// The window

// The fields of the pages loaded later are emptied when they are loaded
// (onPageLoad); the page panels all exist already.
void MainWindow::onCreate(TObject*) {
    // The stored size, 878 by 1675, has room for four pages one below the other; the window shows
    // one at a time.
    SetOuterSize(430, 300);
    const auto& pages = mainWindowDescription().pages;
    for (std::size_t index = 1; index < pages.size(); ++index)
        vcl::SetVisible(*(this->*pages[index].panel), false);
    for (std::size_t page = 0; page < LoadedPages(); ++page) emptyFields(page);
    // This label is stored empty and with width 0, unlike the hints of the other calculators, so
    // it gets its text here.
    vcl::SetCaption(*launchHintLabel, u"Bitte nur drei Werte angeben. Der Vierte wird berechnet.");
    for (const auto& page : pages) vcl::MoveTo(*(this->*page.panel), kPageLeft, kPageTop);
    SetPosition(vcl::TPosition::poDesktopCenter);
    vcl::SetFocus(*tabControl);
}

void MainWindow::onPageLoad(TObject*, std::size_t page) { emptyFields(page); }

void MainWindow::emptyFields(std::size_t page) {
    // The calculator pages are the first tabs, in the order of calculatorLayouts().
    if (page >= calculatorLayouts().size()) return;
    // Pages 0 to 2 get this far; page 3, the About page, has no layout and has returned above.
    for (TEdit* MainWindow::* edit : calculatorLayouts()[page].edits)
        vcl::SetText(*(this->*edit), u"");
}

// Takes effect at the next click or key, since the format is passed along with each call; text
// already in the fields stays as it is.
void MainWindow::onLocaleChange(TObject*) { numberFormat_ = rtl::systemNumberFormat(); }

void MainWindow::onTabChange(TObject*) {
    const auto& pages = mainWindowDescription().pages;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        TPanel& page = *(this->*pages[index].panel);
        // A tab index that matches no page, such as -1, hides every panel.
        if (vcl::TabIndex(*tabControl) == static_cast<int>(index)) {
            vcl::SetVisible(page, true);
            vcl::SetEnabled(page, true);
            vcl::MoveTo(page, kPageLeft, kPageTop);
        } else {
            vcl::SetVisible(page, false);
        }
    }
}

// ---------------------------------------------------------------------------
// The calculators

void MainWindow::onCompute(TObject* sender) { calculatorOf(sender).compute(numberFormat_); }

void MainWindow::onClear(TObject* sender) { calculatorOf(sender).clear(); }

// The key goes on by reference, so what the filter changes in it reaches the caller of this
// handler.
void MainWindow::onNumericKey(TObject*, char16_t& key) {
    calc::numericKeyFilter(key, numberFormat_);
}

}  // namespace ui

// The main window: four pages on one tab control — the launch calculator,
// the station capacity calculator, the speed converter and the About page.
//
// The window holds each control in a member named by what it shows and each
// handler in a method named by what it does. Its form description
// (main_window_form.cpp) creates the controls and binds them and the events
// to these members through pointers to members. The calculators are calc/'s:
// for each calculator page the window keeps an adapter over each of its edit
// fields, in the order of the page's description, and hands them to the
// page's compute and clear functions.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "calc/page.h"
#include "rtl/number_format.h"
#include "rtl/span.h"
#include "vcl/forms.h"

namespace ui {

using vcl::TButton;
using vcl::TEdit;
using vcl::TImage;
using vcl::TLabel;
using vcl::TObject;
using vcl::TPanel;
using vcl::TTabControl;

class MainWindow : public vcl::TForm {
public:
    MainWindow();
    ~MainWindow() override;

    // The window
    TTabControl* tabControl = nullptr;
    TPanel* launchPage = nullptr;
    TPanel* capacityPage = nullptr;
    TPanel* speedPage = nullptr;
    TPanel* aboutPage = nullptr;

    // The launch page
    TLabel* launchTitleLabel = nullptr;
    TLabel* launchHintLabel = nullptr;
    TLabel *initialSpeedLabel = nullptr, *initialSpeedUnitLabel = nullptr;
    TLabel *targetSpeedLabel = nullptr, *targetSpeedUnitLabel = nullptr;
    TLabel *timeLabel = nullptr, *timeUnitLabel = nullptr;
    TLabel *accelerationLabel = nullptr, *accelerationUnitLabel = nullptr;
    TEdit *initialSpeedEdit = nullptr, *targetSpeedEdit = nullptr, *timeEdit = nullptr,
          *accelerationEdit = nullptr;
    TButton *launchComputeButton = nullptr, *launchClearButton = nullptr;

    // The station capacity page
    TLabel* capacityTitleLabel = nullptr;
    TLabel* capacityHintLabel = nullptr;
    TLabel *ridersPerTrainLabel = nullptr, *ridersPerTrainUnitLabel = nullptr;
    TLabel *intervalLabel = nullptr, *intervalUnitLabel = nullptr;
    TLabel *ridersPerHourLabel = nullptr, *ridersPerHourUnitLabel = nullptr;
    TEdit *ridersPerTrainEdit = nullptr, *intervalEdit = nullptr, *ridersPerHourEdit = nullptr;
    TButton *capacityComputeButton = nullptr, *capacityClearButton = nullptr;
    // What the three quantities mean, below the buttons.
    TLabel *ridersPerTrainNoteLabel = nullptr, *intervalNoteLabel = nullptr,
           *ridersPerHourNoteLabel = nullptr;

    // The speed converter
    TLabel* speedTitleLabel = nullptr;
    TLabel* speedHintLabel = nullptr;
    TLabel *kmhLabel = nullptr, *msLabel = nullptr;
    TEdit *kmhEdit = nullptr, *msEdit = nullptr;
    TButton *speedComputeButton = nullptr, *speedClearButton = nullptr;

    // The About page
    TLabel* creditLabel = nullptr;
    TLabel *descriptionLine1Label = nullptr, *descriptionLine2Label = nullptr;
    TLabel *versionCaptionLabel = nullptr, *versionLabel = nullptr;
    TLabel *buildCaptionLabel = nullptr, *buildNumberLabel = nullptr;
    TImage* licenceBadgeImage = nullptr;
    TLabel *termsLine1Label = nullptr, *termsLine2Label = nullptr, *termsLine3Label = nullptr,
           *termsLine4Label = nullptr;

    // Handlers
    void onCreate(TObject* sender);
    // The steps of onCreate for the controls of a page loaded after it ran.
    void onPageLoad(TObject* sender, std::size_t page);
    void onLocaleChange(TObject* sender);
    void onTabChange(TObject* sender);
    // "Berechnen" and "Löschen" of every calculator page: the page is the one
    // whose button was pressed.
    void onCompute(TObject* sender);
    void onClear(TObject* sender);
    // The key filter of every numeric field.
    void onNumericKey(TObject* sender, char16_t& key);

    // How numbers are read, written and typed: the user's format, read when
    // the window is created and again after a change of the user's locale.
    const rtl::NumberFormat& numberFormat() const { return numberFormat_; }
    void setNumberFormat(const rtl::NumberFormat& format) { numberFormat_ = format; }

private:
    class Calculator;
    // Empties the fields of that page, if it is a calculator page.
    void emptyFields(std::size_t page);
    // The calculator whose button `sender` is; throws when it is none's.
    Calculator& calculatorOf(TObject* sender);

    std::vector<std::unique_ptr<Calculator>> calculators_;
    rtl::NumberFormat numberFormat_;
};

// One calculator page of the window: its description, its two buttons and
// the edit of each of its fields, in the order of the description.
struct CalculatorLayout {
    const calc::PageDescription* page;
    TButton* MainWindow::* computeButton;
    TButton* MainWindow::* clearButton;
    rtl::Span<TEdit * MainWindow::* const> edits;
};

// The window's form description and its calculator pages in tab order
// (main_window_form.cpp).
const vcl::FormDescription<MainWindow>& mainWindowDescription();
rtl::Span<const CalculatorLayout> calculatorLayouts();

// The main window, once the application has created it.
extern MainWindow* mainWindow;

}  // namespace ui

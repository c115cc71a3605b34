// A page panel over Qt Widgets.
#include "panel.h"

#include <QTabBar>
#include <algorithm>
#include <vector>

#include "accessible_roles.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "tab_control.h"

namespace vcl {

TPanel::TPanel(QWidget* parent) : QWidget(parent) { useAccessibleRoles(); }

void TPanel::SetPageOf(int index, const QString& tabCaption) {
    pageIndex_ = index;
    setAccessibleName(tabCaption);
}

namespace {

struct ReadText {
    QRect place;
    QString text;
    std::size_t created;  // the child's place among the page's children
};

// Texts by a coordinate of their place, texts at the same coordinate in the
// order they were created (std::stable_sort would do, but libstdc++ 12's
// calls the deprecated get_temporary_buffer, which clang 19 reports).
template <class Coordinate>
void sortBy(std::vector<ReadText>& texts, Coordinate coordinate) {
    std::sort(texts.begin(), texts.end(), [&](const ReadText& a, const ReadText& b) {
        const int first = coordinate(a.place), second = coordinate(b.place);
        return first != second ? first < second : a.created < b.created;
    });
}

// A line that ends in a word broken with a hyphen, and a next line that
// goes on with the rest of the word in small letters.
bool hyphenatedBetween(const QString& line, const QString& next) {
    return line.size() >= 2 && line.back() == u'-' && line[line.size() - 2].isLetter() &&
           !next.isEmpty() && next.front().isLower();
}

}  // namespace

QString TPanel::ReadingText() const {
    std::vector<ReadText> texts;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QString text;
        if (const auto* label = dynamic_cast<const TLabel*>(child))
            text = label->Caption();
        else if (dynamic_cast<const TImage*>(child))
            text = child->accessibleName();
        if (!text.isEmpty() && !child->isHidden())
            texts.push_back({child->geometry(), text, texts.size()});
    }
    sortBy(texts, [](const QRect& place) { return place.top(); });
    // Rows, each from the left.
    std::vector<std::vector<ReadText>> rows;
    for (const ReadText& text : texts) {
        if (rows.empty() || text.place.top() > rows.back().front().place.bottom())
            rows.emplace_back();
        rows.back().push_back(text);
    }
    QString reading;
    for (std::vector<ReadText>& row : rows) {
        sortBy(row, [](const QRect& place) { return place.left(); });
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (hyphenatedBetween(reading, row[i].text))
                reading.chop(1);
            else if (!reading.isEmpty())
                reading += i == 0 ? u'\n' : u' ';
            reading += row[i].text;
        }
    }
    return reading;
}

// ---------------------------------------------------------------------------
// The loader's pages

TPanel* TForm::newPage(TTabControl& tabs, std::size_t index, const char* name,
                       const Bounds& bounds) {
    auto* page = new TPanel(&tabs);
    placeControl(page, {name, bounds, u"", FontKind::Page, -1});
    peer_->pages.push_back(page);
    page->SetPageOf(int(index), tabs.TabStrip()->tabText(int(index)));
    return page;
}

// ---------------------------------------------------------------------------
// What the program sees of a page (vcl/controls.h)

void SetVisible(TPanel& panel, bool visible) { panel.setVisible(visible); }
void SetEnabled(TPanel& panel, bool enabled) { panel.setEnabled(enabled); }
void MoveTo(TPanel& panel, int left, int top) { panel.move(left, top); }

}  // namespace vcl

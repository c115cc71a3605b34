/*
 * Describes a two-page form as constant tables and records what its handlers receive. Each row
 * ties a control to the form's member pointer that will hold it and, for edits and buttons, to a
 * handler. The constructor hands the description to Load, and events then reach the handlers,
 * which append to public vectors, counters and flags that a test reads. A test can steer the
 * handlers through keyRule, noticeText and failure, and forget() clears both records and settings
 * between steps.
 */
#include "contract_form.h"

#include <iterator>

#include "vcl/dialogs.h"

namespace contract {

namespace {

using vcl::FontKind;
using Row = vcl::ControlRow<ContractForm>;
using Page = vcl::TabPage<ContractForm>;
using F = ContractForm;

// Row order differs from tab order on purpose: the Tab key follows the
// tab order. The title label is stored without a width; it takes the width
// of its caption.
// clang-format off
constexpr Row kFirstRows[] = {
  vcl::label(&F::titleLabel,                                   "TitleLabel",      {  0,   8,   0, 15}, u"Prüfform für das Fensterwerk", FontKind::PageBold),
  vcl::fieldLabel(&F::lengthLabel,                             "LengthLabel",     { 10,  40,  60, 15}, u"Länge:", FontKind::PageBold, &F::lengthEdit),
  vcl::edit(&F::lengthEdit,                                    "LengthEdit",      { 80,  37, 100, 23}, 1, &F::onKey),
  vcl::unitLabel(&F::lengthUnitLabel,                          "LengthUnitLabel", {186,  40,  20, 15}, u"mm", FontKind::Page, &F::lengthEdit),
  vcl::fieldLabel(&F::speedLabel,                              "SpeedLabel",      { 10,  69,  60, 15}, u" km/h: ", FontKind::PageBold, &F::speedEdit, &F::speedEdit),
  vcl::edit(&F::speedEdit,                                     "SpeedEdit",       { 80,  66, 100, 23}, 0, &F::onKey),
  vcl::button(&F::noticeButton,                                "NoticeButton",    {  0, 100,  90, 20}, u"Hinweis", 2, &F::onNotice),
  vcl::button(&F::failButton,                                  "FailButton",      { 96, 100,  90, 21}, u"Fehler", 3, &F::onFail),
};

// PlainEdit names the form type explicitly because a null handler gives the compiler nothing to
// deduce it from.
constexpr Row kSecondRows[] = {
  vcl::label(&F::noteLabel,                                    "NoteLabel",       {  0,   8,   0, 15}, u"Die zweite Seite", FontKind::Page),
  vcl::edit<F>(&F::plainEdit,                                  "PlainEdit",       { 80,  37, 100, 23}, 0, nullptr),
  vcl::button(&F::countButton,                                 "CountButton",     {  0,  70,  90, 20}, u"Zählen", 1, &F::onCount),
  vcl::image(&F::badgeImage,                                   "BadgeImage",      {  0, 100,  88, 31}, "badge"),
};

// The order here is the tab index: onTabChange relies on FirstPage being 0 and SecondPage being 1.
// The stored top of 210 lasts only until onCreate moves both pages to one place.
constexpr Page kPages[] = {
  {&F::firstPage,  "FirstPage",  {6,  24, 380, 180}, u"Erste Seite",  kFirstRows},
  {&F::secondPage, "SecondPage", {6, 210, 380, 180}, u"Zweite Seite", kSecondRows},
};
// clang-format on

constexpr vcl::FormDescription<ContractForm> kDescription = {
    {"ContractForm", u"Prüfform", 400, 230, vcl::TBorderStyle::bsSingle,
     vcl::TFormStyle::fsStayOnTop},
    &F::onCreate,
    &F::onPageLoad,
    nullptr,
    &F::tabs,
    "PageTabs",
    {0, 0, 392, 400},
    0,
    &F::onTabChange,
    kPages,
};

}  // namespace

const vcl::FormDescription<ContractForm>& contractFormDescription() { return kDescription; }

// Afterwards both page panels exist, but the second page's control pointers stay null until that
// page is loaded.
ContractForm::ContractForm() : vcl::TForm(kDescription.form) { Load(*this, kDescription); }

// As the main window does: only the first page shows, and the pages lie at
// one place below the tab strip.
void ContractForm::onCreate(TObject*) {
    ++creations;
    vcl::SetVisible(*secondPage, false);
    for (TPanel* page : {firstPage, secondPage}) vcl::MoveTo(*page, kPageLeft, kPageTop);
    vcl::SetFocus(*tabs);
}

void ContractForm::onPageLoad(TObject*, std::size_t page) { pagesLoadedLater.push_back(page); }

void ContractForm::onTabChange(TObject*) {
    const int index = vcl::TabIndex(*tabs);
    tabChanges.push_back(index);
    // An index other than 0 or 1 would hide both pages.
    vcl::SetVisible(*firstPage, index == 0);
    vcl::SetVisible(*secondPage, index == 1);
}

void ContractForm::onKey(TObject* sender, char16_t& key) {
    // Recorded before the rule runs, so a full stop that the rule turns into a comma is still kept
    // as a full stop.
    keysSeen.push_back(key);
    keySenders.push_back(sender);
    if (keyRule) keyRule(key);
}

void ContractForm::onNotice(TObject* sender) {
    clickSenders.push_back(sender);
    // Cleared first so that a test looking while the box is open can tell whether ShowMessage has
    // already returned.
    noticeReturned = false;
    vcl::ShowMessage(noticeText);
    noticeReturned = true;
}

void ContractForm::onFail(TObject* sender) {
    // Recorded before failure runs, since a throw would skip anything after it.
    clickSenders.push_back(sender);
    if (failure) failure();
}

void ContractForm::onCount(TObject* sender) {
    clickSenders.push_back(sender);
    ++counts;
}

// Leaves creations, the fields' text and the selected tab as they are.
void ContractForm::forget() {
    pagesLoadedLater.clear();
    tabChanges.clear();
    keysSeen.clear();
    keySenders.clear();
    clickSenders.clear();
    counts = 0;
    noticeReturned = false;
    keyRule = nullptr;
    // Repeats the member's initial value in the header; the two must stay equal.
    noticeText = u"Bitte nur einen Wert angeben!";
    failure = nullptr;
}

}  // namespace contract

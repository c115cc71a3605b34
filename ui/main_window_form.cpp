// The stored form description of the main window: the tab control, and for
// each page its panel and every control on it with its object name, bounds
// (pixels at 96 dpi, relative to the page), caption, font and tab order,
// bound to the window's member that holds it and to its handler. In the
// stored layout the four pages lie one below the other in an oversized tab
// control; onCreate stacks them at one place below the tab strip.
//
// The captions of the calculators' field labels and unit labels are those
// of the page descriptions in calc/; each field label names its field for
// assistive tools, and each unit label gives its unit (on the speed
// converter, whose labels carry the units, the field label does both).
#include <iterator>

#include "calc/capacity.h"
#include "calc/launch.h"
#include "calc/pages.h"
#include "calc/speed.h"
#include "main_window.h"
#include "zelvano_version.h"

namespace ui {

namespace {

using vcl::Bounds;
using vcl::FontKind;
using Row = vcl::ControlRow<MainWindow>;
using Page = vcl::TabPage<MainWindow>;

constexpr FontKind Regular = FontKind::Page;
constexpr FontKind Bold = FontKind::PageBold;

// The edit of each field of the calculator pages, in the order of each page's
// description; the rows below and the window's calculators take them from here.
constexpr TEdit* MainWindow::* kLaunchEdits[] = {
    &MainWindow::initialSpeedEdit, &MainWindow::targetSpeedEdit, &MainWindow::timeEdit,
    &MainWindow::accelerationEdit};
constexpr TEdit* MainWindow::* kCapacityEdits[] = {
    &MainWindow::ridersPerTrainEdit, &MainWindow::intervalEdit, &MainWindow::ridersPerHourEdit};
constexpr TEdit* MainWindow::* kSpeedEdits[] = {&MainWindow::kmhEdit, &MainWindow::msEdit};

static_assert(std::size(kLaunchEdits) == calc::launch::kFieldCount,
              "an edit for every launch field");
static_assert(std::size(kCapacityEdits) == calc::capacity::kFieldCount,
              "an edit for every capacity field");
static_assert(std::size(kSpeedEdits) == calc::speed::kFieldCount, "an edit for every speed field");

constexpr CalculatorLayout kCalculators[] = {
    {&calc::launch::kPage, &MainWindow::launchComputeButton, &MainWindow::launchClearButton,
     kLaunchEdits},
    {&calc::capacity::kPage, &MainWindow::capacityComputeButton, &MainWindow::capacityClearButton,
     kCapacityEdits},
    {&calc::speed::kPage, &MainWindow::speedComputeButton, &MainWindow::speedClearButton,
     kSpeedEdits},
};
constexpr const CalculatorLayout& kLaunch = kCalculators[0];
constexpr const CalculatorLayout& kCapacity = kCalculators[1];
constexpr const CalculatorLayout& kSpeed = kCalculators[2];

// The label left of a field, with the field's label caption: it names the
// field, and where the page shows no unit labels it gives the unit too.
constexpr Row fieldLabel(TLabel* MainWindow::* member, const char* name, Bounds bounds,
                         const CalculatorLayout& calculator, std::size_t field) {
    const calc::FieldDescription& description = calculator.page->fields[field];
    TEdit* MainWindow::* edit = calculator.edits[field];
    return vcl::fieldLabel(member, name, bounds, description.label, Bold, edit,
                           description.unit.empty() ? edit : nullptr);
}

// The label right of a field, with the field's unit.
constexpr Row unitLabel(TLabel* MainWindow::* member, const char* name, Bounds bounds,
                        const CalculatorLayout& calculator, std::size_t field) {
    return vcl::unitLabel(member, name, bounds, calculator.page->fields[field].unit, Bold,
                          calculator.edits[field]);
}

// A numeric field: typed characters pass the key filter.
constexpr Row fieldEdit(const CalculatorLayout& calculator, std::size_t field, const char* name,
                        Bounds bounds, int tabOrder) {
    return vcl::edit(calculator.edits[field], name, bounds, tabOrder, &MainWindow::onNumericKey);
}

constexpr Row computeButton(const CalculatorLayout& calculator, const char* name, Bounds bounds,
                            int tabOrder) {
    return vcl::button(calculator.computeButton, name, bounds, u"Berechnen", tabOrder,
                       &MainWindow::onCompute);
}

constexpr Row clearButton(const CalculatorLayout& calculator, const char* name, Bounds bounds,
                          int tabOrder) {
    return vcl::button(calculator.clearButton, name, bounds, u"Löschen", tabOrder,
                       &MainWindow::onClear);
}

using namespace calc::launch;
using calc::capacity::Interval;
using calc::capacity::RidersPerHour;
using calc::capacity::RidersPerTrain;
using calc::speed::Kmh;
using calc::speed::Ms;

// clang-format off
constexpr Row kLaunchRows[] = {
  //                   member                                  name       left  top  width height
  vcl::label(&MainWindow::launchTitleLabel,                    "Label20", {  0,   8, 355, 15}, u"Berechnet die für den Launch eines Coasters wichtigen Werte.", Bold),
  vcl::label(&MainWindow::launchHintLabel,                     "Label9",  {  0,  29,   0, 15}, u"", Regular),
  fieldLabel(&MainWindow::initialSpeedLabel,                   "Label1",  {  0,  61, 143, 15}, kLaunch, InitialSpeed),
  fieldEdit(kLaunch, InitialSpeed,                             "Edit1",   {149,  58, 121, 23}, 0),
  unitLabel(&MainWindow::initialSpeedUnitLabel,                "Label5",  {276,  61,  21, 15}, kLaunch, InitialSpeed),
  fieldLabel(&MainWindow::targetSpeedLabel,                    "Label3",  { 27,  90, 116, 15}, kLaunch, TargetSpeed),
  fieldEdit(kLaunch, TargetSpeed,                              "Edit2",   {149,  87, 121, 23}, 1),
  unitLabel(&MainWindow::targetSpeedUnitLabel,                 "Label6",  {276,  90,  21, 15}, kLaunch, TargetSpeed),
  fieldLabel(&MainWindow::timeLabel,                           "Label2",  {119, 119,  24, 15}, kLaunch, Time),
  fieldEdit(kLaunch, Time,                                     "Edit3",   {149, 116, 121, 23}, 2),
  unitLabel(&MainWindow::timeUnitLabel,                        "Label4",  {276, 119,   7, 15}, kLaunch, Time),
  fieldLabel(&MainWindow::accelerationLabel,                   "Label7",  { 49, 148,  94, 15}, kLaunch, Acceleration),
  fieldEdit(kLaunch, Acceleration,                             "Edit4",   {149, 145, 121, 23}, 3),
  unitLabel(&MainWindow::accelerationUnitLabel,                "Label8",  {276, 148,   8, 15}, kLaunch, Acceleration),
  computeButton(kLaunch,                                       "Button1", {  0, 174, 143, 20}, 4),
  clearButton(kLaunch,                                         "Button2", {149, 174, 121, 20}, 5),
};

constexpr Row kCapacityRows[] = {
  vcl::label(&MainWindow::capacityTitleLabel,                  "Label10", {  0,   8, 377, 15}, u"Berechnet die maximal mögliche Anzahl der Fahrgäste pro Stunde.", Bold),
  vcl::label(&MainWindow::capacityHintLabel,                   "Label11", {  0,  29, 304, 15}, u"Bitte nur zwei Werte angeben. Der Dritte wird berechnet.", Regular),
  fieldLabel(&MainWindow::ridersPerTrainLabel,                 "Label21", { 62,  61,  81, 15}, kCapacity, RidersPerTrain),
  fieldEdit(kCapacity, RidersPerTrain,                         "Edit5",   {149,  58, 121, 23}, 4),
  unitLabel(&MainWindow::ridersPerTrainUnitLabel,              "Label22", {276,  61,  30, 15}, kCapacity, RidersPerTrain),
  fieldLabel(&MainWindow::intervalLabel,                       "Label16", { 98,  90,  45, 15}, kCapacity, Interval),
  fieldEdit(kCapacity, Interval,                               "Edit8",   {149,  87, 121, 23}, 0),
  unitLabel(&MainWindow::intervalUnitLabel,                    "Label12", {276,  90,   7, 15}, kCapacity, Interval),
  fieldLabel(&MainWindow::ridersPerHourLabel,                  "Label18", { 94, 119,  49, 15}, kCapacity, RidersPerHour),
  fieldEdit(kCapacity, RidersPerHour,                          "Edit9",   {149, 116, 121, 23}, 1),
  unitLabel(&MainWindow::ridersPerHourUnitLabel,               "Label13", {276, 119,  40, 15}, kCapacity, RidersPerHour),
  computeButton(kCapacity,                                     "Button3", {  0, 145, 143, 20}, 2),
  clearButton(kCapacity,                                       "Button4", {149, 145, 121, 20}, 3),
  vcl::label(&MainWindow::ridersPerTrainNoteLabel,             "Label23", {  0, 183, 217, 15}, u"Zug-Kapazität... max. Fahrgäste pro Zug", Regular),
  vcl::label(&MainWindow::intervalNoteLabel,                   "Label17", {  0, 204, 394, 15}, u"Interval... Die durchschnittliche Zeit, nach der ein Zug die Station verlässt", Regular),
  vcl::label(&MainWindow::ridersPerHourNoteLabel,              "Label19", {  0, 225, 210, 15}, u"Kapazität... max. Fahrgäste pro Stunde", Regular),
};

constexpr Row kSpeedRows[] = {
  vcl::label(&MainWindow::speedTitleLabel,                     "Label24", {  0,   8, 210, 15}, u"Rechnet km/h zu m/s und umgekehrt.", Bold),
  vcl::label(&MainWindow::speedHintLabel,                      "Label25", {  0,  29, 311, 15}, u"Bitte nur einen Wert angeben. Der Zweite wird berechnet.", Regular),
  fieldLabel(&MainWindow::kmhLabel,                            "Label26", {112,  61,  31, 15}, kSpeed, Kmh),
  fieldEdit(kSpeed, Kmh,                                       "Edit6",   {149,  58, 121, 23}, 0),
  fieldLabel(&MainWindow::msLabel,                             "Label27", {119,  90,  24, 15}, kSpeed, Ms),
  fieldEdit(kSpeed, Ms,                                        "Edit10",  {149,  87, 121, 23}, 1),
  computeButton(kSpeed,                                        "Button5", {  0, 116, 143, 20}, 2),
  clearButton(kSpeed,                                          "Button6", {149, 116, 121, 21}, 3),
};

constexpr Row kAboutRows[] = {
  vcl::label(&MainWindow::creditLabel,                         "Label28", {  0,   8, 243, 15}, u"Zelvano – ein Werkzeug der Zelvano-Entwickler", Bold),
  vcl::label(&MainWindow::descriptionLine1Label,               "Label29", {  0,  29, 341, 15}, u"Zelvano ist ein multifunktionales Tool zur Berechnung diverser", Regular),
  vcl::label(&MainWindow::descriptionLine2Label,               "Label30", {  0,  41, 244, 15}, u"für den Bau eines Coasters nützlicher Werte.", Regular),
  vcl::label(&MainWindow::versionCaptionLabel,                 "Label31", {  1,  88,  47, 15}, u"Version:", Bold),
  vcl::label(&MainWindow::buildCaptionLabel,                   "Label32", {  1, 109,  51, 15}, u"Build-Nr.:", Bold),
  vcl::image(&MainWindow::licenceBadgeImage,                   "Image1",  {  0, 184,  88, 31}, "badge", u"Creative Commons BY-NC-ND"),
  vcl::label(&MainWindow::termsLine1Label,                     "Label33", { 94, 189, 250, 15}, u"Zelvano steht unter der Lizenz Creative", Regular),
  vcl::label(&MainWindow::termsLine2Label,                     "Label34", { 94, 202, 264, 15}, u"Commons Namensnennung – Nicht kommer-", Regular),
  vcl::label(&MainWindow::termsLine3Label,                     "Label35", {  0, 215, 357, 15}, u"ziell – Keine Bearbeitungen (BY-NC-ND): Weitergabe mit Nen-", Regular),
  vcl::label(&MainWindow::termsLine4Label,                     "Label36", {  1, 227, 338, 15}, u"nung erlaubt, Verkauf und Veränderung sind untersagt.", Regular),
  vcl::label(&MainWindow::versionLabel,                        "Label37", { 94,  88,  27, 15}, u"" ZELVANO_VERSION_SHORT, Regular),
  vcl::label(&MainWindow::buildNumberLabel,                    "Label38", { 94, 109,  14, 15}, u"" ZELVANO_BUILD_NUMBER, Regular),
};

// The pages in tab order; the calculators' tabs are captioned as their
// descriptions say.
constexpr Page kTabPages[] = {
  // panel                    name           left  top  width height  tab caption
  {&MainWindow::launchPage,   "PanelGMETER", {11,  27, 510, 262}, calc::launch::kPage.tabCaption,   kLaunchRows},
  {&MainWindow::capacityPage, "PanelKAPAZI", {11, 304, 510, 281}, calc::capacity::kPage.tabCaption, kCapacityRows},
  {&MainWindow::speedPage,    "PanelKMH",    {11, 591, 510, 281}, calc::speed::kPage.tabCaption,    kSpeedRows},
  {&MainWindow::aboutPage,    "PanelUBER",   {11, 878, 510, 281}, u"Über Zelvano",                  kAboutRows},
};
// clang-format on

// The calculators, calc::kPages and the first tabs are in one order.
constexpr bool calculatorsInTabOrder() {
    if (std::size(kCalculators) != std::size(calc::kPages)) return false;
    for (std::size_t i = 0; i < std::size(kCalculators); ++i) {
        if (kCalculators[i].page != calc::kPages[i]) return false;
        if (kTabPages[i].tabCaption != calc::kPages[i]->tabCaption) return false;
    }
    return true;
}
static_assert(calculatorsInTabOrder(),
              "the calculators in the order of calc::kPages and of the tabs");

constexpr vcl::FormDescription<MainWindow> kDescription = {
    {"Form1", u"" ZELVANO_TITLE, 878, 1675, vcl::TBorderStyle::bsSingle,
     vcl::TFormStyle::fsStayOnTop},
    &MainWindow::onCreate,
    &MainWindow::onPageLoad,
    &MainWindow::onLocaleChange,
    &MainWindow::tabControl,
    "TabControl1",
    {0, 0, 713, 1521},
    0,
    &MainWindow::onTabChange,
    kTabPages,
};

}  // namespace

const vcl::FormDescription<MainWindow>& mainWindowDescription() { return kDescription; }

rtl::Span<const CalculatorLayout> calculatorLayouts() { return kCalculators; }

}  // namespace ui

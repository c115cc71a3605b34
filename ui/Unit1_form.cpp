// The stored form description of the main window: every control with its
// class, parent, position and size (pixels at 96 dpi, relative to the
// parent), caption, font, tab order and event handler. In the stored layout
// the four pages lie one below the other in an oversized tab control;
// FormCreate stacks them at one place below the tab strip.
#include "Unit1.h"
#include "zelvano_version.h"

using vcl::ControlClass;
using vcl::ControlDescription;
using vcl::FontKind;

namespace {

// These short names keep the rows of the table narrow enough to read as columns. In the table a
// parent stands before its children: the tab control, then the four panels, then the contents of
// each panel. A new control belongs below the row of its parent and also needs its field in TForm1
// and its entry in bindFields.
constexpr ControlClass Tabs = ControlClass::TabControl;
// The stored pages do not overlap: PanelGMETER starts at 27 and is 262 high, so it ends at 289,
// and PanelKAPAZI starts at 304. They share a left edge of 11, and FormCreate later gives them the
// same top as well.
constexpr ControlClass Panel = ControlClass::Panel;
// Label9 is stored with no caption and no width, since FormCreate supplies its text. Label37 and
// Label38 take theirs from version macros: the empty u"" in front joins with the macro's text into
// one UTF-16 literal, which works only while the macro expands to a string literal.
constexpr ControlClass Label = ControlClass::Label;
// The handler of an edit field must be one of the names listed in TForm1::KeyPressHandler. The tab
// numbers count within a panel, not across the window: the launch page runs from 0 to 3 through
// Edit1 to Edit4 and on to its two buttons with 4 and 5, and the speed converter starts at 0
// again.
constexpr ControlClass Edit = ControlClass::Edit;
// The handler of a button must be one of the names listed in TForm1::NotifyHandler. Each of the
// three calculator pages has a pair: the odd-numbered button computes and the even-numbered one
// clears.
constexpr ControlClass Button = ControlClass::Button;
// The only row that fills the last column, a path into Qt's resource system, as the leading ":/"
// shows. The columns are positional, so the row has to write out -1 for the tab number and nullptr
// for the handler to reach it; the other rows stop earlier and leave the rest at the defaults.
constexpr ControlClass Image = ControlClass::Image;
// Used by the tab control alone; everything on the pages takes one of the two page fonts below.
constexpr FontKind Window = FontKind::Window;
constexpr FontKind Regular = FontKind::Page;
// Used only for labels: headings, field names and units. The field names on the calculator pages
// line up on the right through their stored numbers: Label1 has left 0 and width 143, Label3 has
// 27 and 116, so both end at 143, six pixels before the edit fields at 149. A changed caption
// therefore needs a new width and a new left that still add up to 143.
constexpr FontKind Bold = FontKind::PageBold;

// clang-format off
const ControlDescription kControls[] = {
  // class   name           parent         left  top  width height caption                      font     tab  handler
  {Tabs,   "TabControl1", "Form1",         0,    0, 713, 1521,
            u"Z-Izuze v1.1\nRarize-Zudor v1.0\nkm/h to m/s v1.0\nÜber Zelvano",                Window,   0, "TabControl1Change"},
  {Panel,  "PanelGMETER", "TabControl1",  11,   27, 510,  262, u"",                           Regular},
  {Panel,  "PanelKAPAZI", "TabControl1",  11,  304, 510,  281, u"",                           Regular},
  {Panel,  "PanelKMH",    "TabControl1",  11,  591, 510,  281, u"",                           Regular},
  {Panel,  "PanelUBER",   "TabControl1",  11,  878, 510,  281, u"",                           Regular},

  // The launch page
  {Label,  "Label20", "PanelGMETER",   0,    8, 355,   15, u"Berechnet die für den Launch eines Coasters wichtigen Werte.", Bold},
  {Label,  "Label9",  "PanelGMETER",   0,   29,  0,    15, u"",                               Regular},
  {Label,  "Label1",  "PanelGMETER",   0,   61, 143,   15, u"Anfangsgeschwindigkeit:",        Bold},
  {Edit,   "Edit1",   "PanelGMETER", 149,   58, 121,   23, u"",                               Regular, 0, "Edit1KeyPress"},
  {Label,  "Label5",  "PanelGMETER", 276,   61,  21,   15, u"m/s",                            Bold},
  {Label,  "Label3",  "PanelGMETER",  27,   90, 116,   15, u"Zielgeschwindigkeit:",           Bold},
  {Edit,   "Edit2",   "PanelGMETER", 149,   87, 121,   23, u"",                               Regular, 1, "Edit2KeyPress"},
  {Label,  "Label6",  "PanelGMETER", 276,   90,  21,   15, u"m/s",                            Bold},
  {Label,  "Label2",  "PanelGMETER", 119,  119,  24,   15, u"Zeit:",                          Bold},
  {Edit,   "Edit3",   "PanelGMETER", 149,  116, 121,   23, u"",                               Regular, 2, "Edit3KeyPress"},
  {Label,  "Label4",  "PanelGMETER", 276,  119,   7,   15, u"s",                              Bold},
  {Label,  "Label7",  "PanelGMETER",  49,  148,  94,   15, u"Beschleunigung:",                Bold},
  {Edit,   "Edit4",   "PanelGMETER", 149,  145, 121,   23, u"",                               Regular, 3, "Edit4KeyPress"},
  {Label,  "Label8",  "PanelGMETER", 276,  148,   8,   15, u"G",                              Bold},
  {Button, "Button1", "PanelGMETER",   0,  174, 143,   20, u"Berechnen",                      Regular, 4, "Button1Click"},
  {Button, "Button2", "PanelGMETER", 149,  174, 121,   20, u"Löschen",                        Regular, 5, "Button2Click"},

  // The station capacity page
  {Label,  "Label10", "PanelKAPAZI",   0,    8, 377,   15, u"Berechnet die maximal mögliche Anzahl der Fahrgäste pro Stunde.", Bold},
  {Label,  "Label11", "PanelKAPAZI",   0,   29, 304,   15, u"Bitte nur zwei Werte angeben. Der Dritte wird berechnet.", Regular},
  {Label,  "Label21", "PanelKAPAZI",  62,   61,  81,   15, u"Zug-Kapazität:",                 Bold},
  {Edit,   "Edit5",   "PanelKAPAZI", 149,   58, 121,   23, u"",                               Regular, 4, "Edit5KeyPress"},
  {Label,  "Label22", "PanelKAPAZI", 276,   61,  30,   15, u"Rider",                          Bold},
  {Label,  "Label16", "PanelKAPAZI",  98,   90,  45,   15, u"Interval:",                      Bold},
  {Edit,   "Edit8",   "PanelKAPAZI", 149,   87, 121,   23, u"",                               Regular, 0, "Edit8KeyPress"},
  {Label,  "Label12", "PanelKAPAZI", 276,   90,   7,   15, u"s",                              Bold},
  {Label,  "Label18", "PanelKAPAZI",  94,  119,  49,   15, u"Kapzität:",                      Bold},
  {Edit,   "Edit9",   "PanelKAPAZI", 149,  116, 121,   23, u"",                               Regular, 1, "Edit9KeyPress"},
  {Label,  "Label13", "PanelKAPAZI", 276,  119,  40,   15, u"Rider/h",                        Bold},
  {Button, "Button3", "PanelKAPAZI",   0,  145, 143,   20, u"Berechnen",                      Regular, 2, "Button3Click"},
  {Button, "Button4", "PanelKAPAZI", 149,  145, 121,   20, u"Löschen",                        Regular, 3, "Button4Click"},
  {Label,  "Label23", "PanelKAPAZI",   0,  183, 217,   15, u"Zug-Kapazität... max. Fahrgäste pro Zug", Regular},
  {Label,  "Label17", "PanelKAPAZI",   0,  204, 394,   15, u"Interval... Die durchschnittliche Zeit, nach der ein Zug die Station verlässt", Regular},
  {Label,  "Label19", "PanelKAPAZI",   0,  225, 210,   15, u"Kapazität... max. Fahrgäste pro Stunde", Regular},

  // The speed converter
  {Label,  "Label24", "PanelKMH",      0,    8, 210,   15, u"Rechnet km/h zu m/s und umgekehrt.", Bold},
  {Label,  "Label25", "PanelKMH",      0,   29, 311,   15, u"Bitte nur einen Wert angeben. Der Zweite wird berechnet.", Regular},
  {Label,  "Label26", "PanelKMH",    112,   61,  31,   15, u"km/h:",                          Bold},
  {Edit,   "Edit6",   "PanelKMH",    149,   58, 121,   23, u"",                               Regular, 0, "Edit6KeyPress"},
  {Label,  "Label27", "PanelKMH",    119,   90,  24,   15, u"m/s:",                           Bold},
  {Edit,   "Edit10",  "PanelKMH",    149,   87, 121,   23, u"",                               Regular, 1, "Edit10KeyPress"},
  {Button, "Button5", "PanelKMH",      0,  116, 143,   20, u"Berechnen",                      Regular, 2, "Button5Click"},
  {Button, "Button6", "PanelKMH",    149,  116, 121,   21, u"Löschen",                        Regular, 3, "Button6Click"},

  // The About page
  {Label,  "Label28", "PanelUBER",     0,    8, 243,   15, u"Zelvano – ein Werkzeug der Zelvano-Entwickler", Bold},
  {Label,  "Label29", "PanelUBER",     0,   29, 341,   15, u"Zelvano ist ein multifunktionales Tool zur Berechnung diverser", Regular},
  {Label,  "Label30", "PanelUBER",     0,   41, 244,   15, u"für den Bau eines Coasters nützlicher Werte.", Regular},
  {Label,  "Label31", "PanelUBER",     1,   88,  47,   15, u"Version:",                       Bold},
  {Label,  "Label32", "PanelUBER",     1,  109,  51,   15, u"Build-Nr.:",                     Bold},
  {Image,  "Image1",  "PanelUBER",     0,  184,  88,   31, u"",                               Regular, -1, nullptr, ":/zelvano/badge.png"},
  {Label,  "Label33", "PanelUBER",    94,  189, 250,   15, u"Zelvano steht unter der Lizenz Creative", Regular},
  {Label,  "Label34", "PanelUBER",    94,  202, 264,   15, u"Commons Namensnennung – Nicht kommer-", Regular},
  {Label,  "Label35", "PanelUBER",     0,  215, 357,   15, u"ziell – Keine Bearbeitungen (BY-NC-ND): Weitergabe mit Nen-", Regular},
  {Label,  "Label36", "PanelUBER",     1,  227, 338,   15, u"nung erlaubt, Verkauf und Veränderung sind untersagt.", Regular},
  {Label,  "Label37", "PanelUBER",    94,   88,  27,   15, u"" ZELVANO_VERSION_SHORT,         Regular},
  {Label,  "Label38", "PanelUBER",    94,  109,  14,   15, u"" ZELVANO_BUILD_NUMBER,          Regular},
};
// clang-format on

// What assistive tools are told: each field is named by the label left of it
// and described by its unit (on the speed converter the unit is the label);
// each page is named like its tab.
constexpr vcl::Relation Names = vcl::Relation::FocusControl;
// Goes from the unit's label to the field it describes, as Label5 with "m/s" does for Edit1. On
// the speed converter the same label appears in two rows, once as the name and once as the unit,
// so both rows must change if that label is replaced.
constexpr vcl::Relation UnitOf = vcl::Relation::UnitOf;
// Only these rows fill the tab column. Its number counts from 0 in the order of the caption lines
// of TabControl1, so PanelUBER with 3 belongs to the fourth line. The array in TabControl1Change
// follows the same order; moving a tab means changing all three places.
constexpr vcl::Relation PageOf = vcl::Relation::PageOf;

// clang-format off
const vcl::RelationDescription kRelations[] = {
  // from           relation  to             tab
  {"PanelGMETER",   PageOf,   "TabControl1",  0},
  {"PanelKAPAZI",   PageOf,   "TabControl1",  1},
  {"PanelKMH",      PageOf,   "TabControl1",  2},
  {"PanelUBER",     PageOf,   "TabControl1",  3},

  // The launch page
  {"Label1",  Names,  "Edit1"},  {"Label5",  UnitOf, "Edit1"},
  {"Label3",  Names,  "Edit2"},  {"Label6",  UnitOf, "Edit2"},
  {"Label2",  Names,  "Edit3"},  {"Label4",  UnitOf, "Edit3"},
  {"Label7",  Names,  "Edit4"},  {"Label8",  UnitOf, "Edit4"},

  // The station capacity page
  {"Label21", Names,  "Edit5"},  {"Label22", UnitOf, "Edit5"},
  {"Label16", Names,  "Edit8"},  {"Label12", UnitOf, "Edit8"},
  {"Label18", Names,  "Edit9"},  {"Label13", UnitOf, "Edit9"},

  // The speed converter
  {"Label26", Names,  "Edit6"},  {"Label26", UnitOf, "Edit6"},
  {"Label27", Names,  "Edit10"}, {"Label27", UnitOf, "Edit10"},
};
// clang-format on

}  // namespace

// A const object at namespace scope is normally private to its file; the extern declaration in
// Unit1.h makes this one visible to the constructor of TForm1, so that include must stay. The two
// row counts are computed from the arrays, so an added row is counted without further change. That
// works only while both tables are true arrays in view here, not pointers. "FormCreate" is a name
// that TForm1::NotifyHandler knows, and renaming the method means changing it in both places.
const vcl::FormDescription Form1Description = {
    "Form1",
    u"" ZELVANO_TITLE,
    878,
    1675,
    vcl::TBorderStyle::bsSingle,
    vcl::TFormStyle::fsStayOnTop,
    "FormCreate",
    kControls,
    sizeof kControls / sizeof kControls[0],
    kRelations,
    sizeof kRelations / sizeof kRelations[0],
};

/*
 * Runs the main window: it turns the stored form description into controls, binds their events to
 * methods and hands the work to the calculators in calc. The constructor loads the controls, looks
 * each one up by name and then wraps the edit fields in Pages, through which the calculators read
 * and write text without touching Qt. Clicks and key presses arrive through closures that
 * NotifyHandler and KeyPressHandler return for the handler names. FormCreate and TabControl1Change
 * both use the panel pointers, so neither may run before bindFields has finished.
 */
#include "Unit1.h"

#include <QString>

#include "calc/capacity.h"
#include "calc/field_ops.h"
#include "calc/launch.h"
#include "calc/speed.h"
#include "vcl/dialogs.h"

// The constructor does not set this pointer, so the code that creates the window must assign it
// before anything uses it.
TForm1* Form1 = nullptr;

namespace {

// An edit field as the calculators see it.
class EditField : public calc::Field {
public:
    // Binds to the form's pointer variable itself, not to the control it points to at that moment,
    // so a later assignment to the variable is seen here too.
    explicit EditField(TEdit*& edit) : edit_(edit) {}
    std::u16string text() const override { return edit_->text().toStdU16String(); }
    void setText(const std::u16string& text) override {
        edit_->setText(QString::fromStdU16String(text));
    }
    // True only for zero characters: a field holding a single space counts as filled.
    bool isEmpty() const override { return edit_->text().isEmpty(); }

private:
    // Refers to a member of the form, so the form must outlive this object. It does, because the
    // form owns Pages.
    TEdit*& edit_;
};

// A plain function, so that it can be passed to the calculators as their way of reporting a
// message.
void showNotice(const std::u16string& text) { vcl::ShowMessage(QString::fromStdU16String(text)); }

// Where the visible page sits inside the tab control. Both values equal the stored position of
// PanelGMETER, the first page.
constexpr int kPageLeft = 11;
constexpr int kPageTop = 27;

}  // namespace

// Defined here so that the header needs only forward declarations of the calculators' structs.
struct TForm1::Pages {
    explicit Pages(TForm1& form)
        : edit1(form.Edit1), edit2(form.Edit2), edit3(form.Edit3), edit4(form.Edit4),
          edit5(form.Edit5), edit8(form.Edit8), edit9(form.Edit9), edit6(form.Edit6),
          edit10(form.Edit10) {}
    // Must stay declared before the three groups below: members are initialised in declaration
    // order, and the groups are built from these fields.
    EditField edit1, edit2, edit3, edit4, edit5, edit8, edit9, edit6, edit10;
    // The order is the meaning: initial speed, target speed, time, acceleration, as the labels
    // beside Edit1 to Edit4 say.
    calc::LaunchFields launch{edit1, edit2, edit3, edit4};
    // In order: riders per train, interval in seconds, riders per hour.
    calc::CapacityFields capacity{edit5, edit8, edit9};
    // In order: km/h, then m/s.
    calc::SpeedFields speed{edit6, edit10};
};

// Load is called from this body, not from the base constructor, because only here do virtual calls
// reach TForm1's own handler lookups. bindFields needs the controls that Load creates.
TForm1::TForm1() : vcl::TForm(Form1Description) {
    Load();
    bindFields();
    pages_ = std::make_unique<Pages>(*this);
}

// Defaulted here, not in the header, because destroying the unique_ptr needs the complete type
// Pages.
TForm1::~TForm1() = default;

// The names are plain strings that the compiler cannot check against the form description, so
// renaming a control means changing both places.
void TForm1::bindFields() {
    TabControl1 = Component<TTabControl>("TabControl1");
    PanelGMETER = Component<TPanel>("PanelGMETER");
    PanelKAPAZI = Component<TPanel>("PanelKAPAZI");
    PanelKMH = Component<TPanel>("PanelKMH");
    PanelUBER = Component<TPanel>("PanelUBER");
    // Each pair holds the address of a field, so the assignment in the loop writes the member
    // itself. Only the first entry spells out std::pair; it fixes the element type for the rest.
    for (auto [field, name] : {
             std::pair{&Label1, "Label1"},   {&Label2, "Label2"},   {&Label3, "Label3"},
             {&Label4, "Label4"},            {&Label5, "Label5"},   {&Label6, "Label6"},
             {&Label7, "Label7"},            {&Label8, "Label8"},   {&Label9, "Label9"},
             {&Label10, "Label10"},          {&Label11, "Label11"}, {&Label12, "Label12"},
             {&Label13, "Label13"},          {&Label16, "Label16"}, {&Label17, "Label17"},
             {&Label18, "Label18"},          {&Label19, "Label19"}, {&Label20, "Label20"},
             {&Label21, "Label21"},          {&Label22, "Label22"}, {&Label23, "Label23"},
             {&Label24, "Label24"},          {&Label25, "Label25"}, {&Label26, "Label26"},
             {&Label27, "Label27"},          {&Label28, "Label28"}, {&Label29, "Label29"},
             {&Label30, "Label30"},          {&Label31, "Label31"}, {&Label32, "Label32"},
             {&Label33, "Label33"},          {&Label34, "Label34"}, {&Label35, "Label35"},
             {&Label36, "Label36"},          {&Label37, "Label37"}, {&Label38, "Label38"}})
        *field = Component<TLabel>(name);
    for (auto [field, name] : {std::pair{&Edit1, "Edit1"}, {&Edit2, "Edit2"}, {&Edit3, "Edit3"},
                               {&Edit4, "Edit4"}, {&Edit5, "Edit5"}, {&Edit6, "Edit6"},
                               {&Edit8, "Edit8"}, {&Edit9, "Edit9"}, {&Edit10, "Edit10"}})
        *field = Component<TEdit>(name);
    for (auto [field, name] : {std::pair{&Button1, "Button1"}, {&Button2, "Button2"},
                               {&Button3, "Button3"}, {&Button4, "Button4"},
                               {&Button5, "Button5"}, {&Button6, "Button6"}})
        *field = Component<TButton>(name);
    Image1 = Component<TImage>("Image1");
}

// Turns a handler name from the form description into a callable: "Button3Click" gives a closure
// that calls Button3Click on this form. The closure holds a bare this, so it must not be called
// after the form is gone. A new handler needs a row in the table as well as a method.
vcl::TNotifyEvent TForm1::NotifyHandler(std::string_view name) {
    using Handler = void (TForm1::*)(TObject*);
    static const std::pair<std::string_view, Handler> handlers[] = {
        {"FormCreate", &TForm1::FormCreate},     {"TabControl1Change", &TForm1::TabControl1Change},
        {"Button1Click", &TForm1::Button1Click}, {"Button2Click", &TForm1::Button2Click},
        {"Button3Click", &TForm1::Button3Click}, {"Button4Click", &TForm1::Button4Click},
        {"Button5Click", &TForm1::Button5Click}, {"Button6Click", &TForm1::Button6Click},
    };
    for (const auto& [handlerName, handler] : handlers) {
        if (handlerName == name) return [this, handler = handler](TObject* sender) { (this->*handler)(sender); };
    }
    // Names that the table does not hold are left to the base class.
    return vcl::TForm::NotifyHandler(name);
}

// Works like NotifyHandler, but passes the key on by reference, so that a change made by the
// filter reaches the caller.
vcl::TKeyPressEvent TForm1::KeyPressHandler(std::string_view name) {
    using Handler = void (TForm1::*)(TObject*, char16_t&);
    static const std::pair<std::string_view, Handler> handlers[] = {
        {"Edit1KeyPress", &TForm1::Edit1KeyPress}, {"Edit2KeyPress", &TForm1::Edit2KeyPress},
        {"Edit3KeyPress", &TForm1::Edit3KeyPress}, {"Edit4KeyPress", &TForm1::Edit4KeyPress},
        {"Edit5KeyPress", &TForm1::Edit5KeyPress}, {"Edit6KeyPress", &TForm1::Edit6KeyPress},
        {"Edit8KeyPress", &TForm1::Edit8KeyPress}, {"Edit9KeyPress", &TForm1::Edit9KeyPress},
        {"Edit10KeyPress", &TForm1::Edit10KeyPress},
    };
    for (const auto& [handlerName, handler] : handlers) {
        if (handlerName == name)
            return [this, handler = handler](TObject* sender, char16_t& key) { (this->*handler)(sender, key); };
    }
    return vcl::TForm::KeyPressHandler(name);
}

// ---------------------------------------------------------------------------
// The window

void TForm1::FormCreate(TObject*) {
    SetOuterSize(430, 300);
    // Leaves only PanelGMETER showing, the page of tab 0.
    PanelKAPAZI->hide();
    PanelKMH->hide();
    PanelUBER->hide();
    for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit8, Edit9, Edit10})
        edit->setText(QString());
    Label9->SetCaption(QStringLiteral("Bitte nur drei Werte angeben. Der Vierte wird berechnet."));
    // The stored layout spreads the pages downwards, PanelUBER as far as 878, far outside a window
    // 300 high, so all four move to the same spot.
    for (TPanel* page : {PanelGMETER, PanelKAPAZI, PanelKMH, PanelUBER}) page->move(kPageLeft, kPageTop);
    SetPosition(vcl::TPosition::poDesktopCenter);
    TabControl1->setFocus();
}

void TForm1::TabControl1Change(TObject*) {
    // The array index is the tab number, so the order must match the tab captions and the PageOf
    // rows of the form description.
    TPanel* const pages[] = {PanelGMETER, PanelKAPAZI, PanelKMH, PanelUBER};
    // The bound must follow the array's length. A tab index outside 0 to 3 matches no page and
    // hides all four.
    for (int index = 0; index < 4; ++index) {
        TPanel* page = pages[index];
        if (TabControl1->TabIndex() == index) {
            page->setVisible(true);
            page->setEnabled(true);
            page->move(kPageLeft, kPageTop);
        } else {
            page->setVisible(false);
        }
    }
}

// ---------------------------------------------------------------------------
// The calculators

void TForm1::Button1Click(TObject*) { calc::computeLaunch(pages_->launch, showNotice); }
void TForm1::Button2Click(TObject*) { calc::clearLaunch(pages_->launch); }
void TForm1::Button3Click(TObject*) { calc::computeCapacity(pages_->capacity, showNotice); }
void TForm1::Button4Click(TObject*) { calc::clearCapacity(pages_->capacity); }
void TForm1::Button5Click(TObject*) { calc::computeSpeed(pages_->speed, showNotice); }
void TForm1::Button6Click(TObject*) { calc::clearSpeed(pages_->speed); }

// The nine numeric fields share one key filter.
void TForm1::Edit1KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
// Each field keeps a method of its own because the form description looks handlers up by name.
void TForm1::Edit2KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
void TForm1::Edit3KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
void TForm1::Edit4KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
void TForm1::Edit5KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
void TForm1::Edit6KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
void TForm1::Edit8KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
void TForm1::Edit9KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }
void TForm1::Edit10KeyPress(TObject*, char16_t& Key) { calc::numericKeyFilter(Key); }

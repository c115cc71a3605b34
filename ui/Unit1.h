// The main window: four pages on one tab control — the launch calculator,
// the station capacity calculator, the speed converter and the About page.
// Each control is a field named like the control; each handler a method
// named after its control and event. The form description (Unit1_form.cpp)
// creates the controls and binds the events to these handlers by name.
#pragma once

#include <memory>
#include <string_view>

#include "calc/field.h"
#include "vcl/forms.h"

namespace calc {
struct LaunchFields;
struct CapacityFields;
struct SpeedFields;
}  // namespace calc

using vcl::TButton;
using vcl::TEdit;
using vcl::TImage;
using vcl::TLabel;
using vcl::TObject;
using vcl::TPanel;
using vcl::TTabControl;

class TForm1 : public vcl::TForm {
public:
    TForm1();
    ~TForm1() override;

    // The window
    TTabControl* TabControl1 = nullptr;
    TPanel* PanelGMETER = nullptr;
    TPanel* PanelKAPAZI = nullptr;
    TPanel* PanelKMH = nullptr;
    TPanel* PanelUBER = nullptr;

    // The launch page
    TLabel *Label20 = nullptr, *Label9 = nullptr;
    TLabel *Label1 = nullptr, *Label5 = nullptr, *Label3 = nullptr, *Label6 = nullptr;
    TLabel *Label2 = nullptr, *Label4 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    TButton *Button1 = nullptr, *Button2 = nullptr;

    // The station capacity page
    TLabel *Label10 = nullptr, *Label11 = nullptr, *Label21 = nullptr, *Label22 = nullptr;
    TLabel *Label16 = nullptr, *Label12 = nullptr, *Label18 = nullptr, *Label13 = nullptr;
    TLabel *Label23 = nullptr, *Label17 = nullptr, *Label19 = nullptr;
    TEdit *Edit5 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr;
    TButton *Button3 = nullptr, *Button4 = nullptr;

    // The speed converter
    TLabel *Label24 = nullptr, *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr;
    TEdit *Edit6 = nullptr, *Edit10 = nullptr;
    TButton *Button5 = nullptr, *Button6 = nullptr;

    // The About page
    TLabel *Label28 = nullptr, *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr;
    TLabel *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr;
    TLabel *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr;
    TImage* Image1 = nullptr;

    // Handlers
    void FormCreate(TObject* Sender);
    void TabControl1Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char16_t& Key);
    void Edit2KeyPress(TObject* Sender, char16_t& Key);
    void Edit3KeyPress(TObject* Sender, char16_t& Key);
    void Edit4KeyPress(TObject* Sender, char16_t& Key);
    void Edit5KeyPress(TObject* Sender, char16_t& Key);
    void Edit6KeyPress(TObject* Sender, char16_t& Key);
    void Edit8KeyPress(TObject* Sender, char16_t& Key);
    void Edit9KeyPress(TObject* Sender, char16_t& Key);
    void Edit10KeyPress(TObject* Sender, char16_t& Key);

protected:
    vcl::TNotifyEvent NotifyHandler(std::string_view name) override;
    vcl::TKeyPressEvent KeyPressHandler(std::string_view name) override;

private:
    void bindFields();

    // The calculators' view of the pages' fields.
    struct Pages;
    std::unique_ptr<Pages> pages_;
};

extern TForm1* Form1;

// The stored form description of TForm1.
extern const vcl::FormDescription Form1Description;

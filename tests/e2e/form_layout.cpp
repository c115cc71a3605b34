// The main window's form description as the build has it, as JSON, for the
// end-to-end tests that compare the window with it (the Windows program's):
//
//   zelvano-form-layout
//   {"form": {"name": "Form1", "caption": "Zelvano v1.0", "clientWidth": 878, ...},
//    "tabControl": {"name": "TabControl1", "bounds": [0, 0, 713, 1521], "tabOrder": 0},
//    "pages": [{"name": "PanelGMETER", "tab": "Z-Izuze v1.1", "bounds": [11, 27, 510, 262],
//               "controls": [{"name": "Label20", "kind": "label", "bounds": [0, 8, 355, 15],
//                             "font": "bold", "tabOrder": -1, "caption": "Berechnet ..."},
//                            ...]}, ...]}
//
// Each page's controls in the order the form creates them; "kind" is label,
// edit, button or image; "font" window, regular or bold; a label that speaks
// for a field names it in "names" (it names the field) or "unitOf" (it gives
// its unit). Bounds are pixels at 96 dpi, relative to the parent.
#include <cstdio>
#include <string>
#include <variant>

#include "cli/help.h"
#include "ui/main_window.h"

namespace {

using ui::MainWindow;
using Row = vcl::ControlRow<MainWindow>;
using cli::jsonString;

std::string bounds(const vcl::Bounds& b) {
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " +
           std::to_string(b.width) + ", " + std::to_string(b.height) + "]";
}

const char* fontName(vcl::FontKind font) {
    switch (font) {
    case vcl::FontKind::Window: return "window";
    case vcl::FontKind::Page: return "regular";
    case vcl::FontKind::PageBold: return "bold";
    }
    return "regular";
}

const char* kindOf(const Row& row) {
    struct Kind {
        const char* operator()(vcl::TLabel* MainWindow::*) const { return "label"; }
        const char* operator()(vcl::TEdit* MainWindow::*) const { return "edit"; }
        const char* operator()(vcl::TButton* MainWindow::*) const { return "button"; }
        const char* operator()(vcl::TImage* MainWindow::*) const { return "image"; }
    };
    return std::visit(Kind{}, row.member);
}

// The object name of the edit row that a label speaks for, on its page.
const char* fieldName(const vcl::TabPage<MainWindow>& page, vcl::TEdit* MainWindow::* field) {
    for (const Row& row : page.controls) {
        const auto* member = std::get_if<vcl::TEdit * MainWindow::*>(&row.member);
        if (member && *member == field) return row.name;
    }
    return "";
}

std::string control(const vcl::TabPage<MainWindow>& page, const Row& row) {
    std::string out = "{\"name\": " + jsonString(row.name) + ", \"kind\": \"" + kindOf(row) +
                      "\", \"bounds\": " + bounds(row.bounds) + ", \"font\": \"" +
                      fontName(row.font) + "\", \"tabOrder\": " + std::to_string(row.tabOrder) +
                      ", \"caption\": " + jsonString(row.caption);
    if (row.names) out += ", \"names\": " + jsonString(fieldName(page, row.names));
    if (row.unitOf) out += ", \"unitOf\": " + jsonString(fieldName(page, row.unitOf));
    return out + "}";
}

}  // namespace

int main() {
    const vcl::FormDescription<MainWindow>& description = ui::mainWindowDescription();
    const vcl::FormProperties& form = description.form;
    std::string out =
        "{\"form\": {\"name\": " + jsonString(form.name) +
        ", \"caption\": " + jsonString(form.caption) +
        ", \"clientWidth\": " + std::to_string(form.clientWidth) +
        ", \"clientHeight\": " + std::to_string(form.clientHeight) +
        ", \"stayOnTop\": " + (form.formStyle == vcl::TFormStyle::fsStayOnTop ? "true" : "false") +
        "},\n";
    out += " \"tabControl\": {\"name\": " + jsonString(description.tabControlName) +
           ", \"bounds\": " + bounds(description.tabControlBounds) +
           ", \"tabOrder\": " + std::to_string(description.tabControlTabOrder) + "},\n";
    out += " \"pages\": [";
    for (std::size_t i = 0; i < description.pages.size(); ++i) {
        const vcl::TabPage<MainWindow>& page = description.pages[i];
        out += std::string(i ? ",\n  " : "\n  ") + "{\"name\": " + jsonString(page.name) +
               ", \"tab\": " + jsonString(page.tabCaption) +
               ", \"bounds\": " + bounds(page.bounds) + ", \"controls\": [";
        for (std::size_t j = 0; j < page.controls.size(); ++j)
            out += std::string(j ? ",\n    " : "\n    ") + control(page, page.controls[j]);
        out += "]}";
    }
    out += "]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}

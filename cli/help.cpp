#include "cli/help.h"

#include <algorithm>
#include <string_view>

#include "calc/pages.h"
#include "rtl/errors.h"

namespace cli {

namespace {

std::size_t longestPageName() {
    std::size_t longest = 0;
    for (const calc::PageDescription* page : calc::kPages)
        longest = std::max(longest, page->name.size());
    return longest;
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// "Anfangsgeschwindigkeit, Zielgeschwindigkeit, Zeit, Beschleunigung"
std::string fieldNames(const calc::PageDescription& page) {
    std::u16string names;
    for (const calc::FieldDescription& field : page.fields) {
        if (!names.empty()) names += u", ";
        names += calc::nameOf(field);
    }
    return rtl::toUtf8(names);
}

// Troff takes a plain '-' for a hyphen; options and names want the minus sign.
std::string troff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

// A JSON string: quotes, backslashes and control characters escaped.
std::string json(std::u16string_view text) {
    std::string out = "\"";
    for (const char c : rtl::toUtf8(std::u16string(text))) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string json(std::string_view text) { return json(std::u16string(text.begin(), text.end())); }

}  // namespace

std::string usage() {
    std::string pages;
    for (const calc::PageDescription* page : calc::kPages) {
        if (!pages.empty()) pages += '|';
        pages += page->name;
    }
    return "Aufruf: zelvano-cli " + pages +
           " [--FELD TEXT]... [--batch] [--decimal-separator C] | --help | --version\n";
}

std::string help() {
    const std::size_t width = longestPageName();
    std::string text = "zelvano-cli – die Rechner von Zelvano auf der Kommandozeile\n\n";
    for (const calc::PageDescription* page : calc::kPages) {
        text += "  zelvano-cli " + padded(std::string(page->name), width);
        for (const calc::FieldDescription& field : page->fields)
            text += " [--" + std::string(field.key) + " TEXT]";
        text += '\n';
    }
    text +=
        "  zelvano-cli SEITE --batch\n"
        "\n"
        "Jede Feldoption füllt das Feld mit TEXT, wie eingefügt (bis zum ersten Zeilenumbruch);\n"
        "ein fehlendes Feld ist leer. Dann wird einmal \"Berechnen\" gedrückt. Ergebnis auf der\n"
        "Standardausgabe (Status 0); nichts berechnet: Grund auf der Fehlerausgabe (Status 1);\n"
        "Fehler: Text der Fehlermeldung (Status 2); Hinweis: sein Text (Status 3); falscher\n"
        "Aufruf: Status 64; Eingabe nicht lesbar oder Ausgabe nicht schreibbar: Status 74.\n"
        "\n"
        "--batch  liest je Zeile einen Fall, die Feldtexte durch Tabulatoren getrennt, und\n"
        "         schreibt je Zeile die Feldtexte danach, Status (ok, none, notice, error)\n"
        "         und Meldung. Eine Byte-Order-Mark (UTF-8) am Anfang wird übergangen.\n";
    for (const calc::PageDescription* page : calc::kPages)
        text += "  " + padded(std::string(page->name) + ':', width + 2) + fieldNames(*page) + '\n';
    text +=
        "\n"
        "--decimal-separator C  Dezimaltrennzeichen (Vorgabe: das der Spracheinstellung)\n"
        "--help, --version\n";
    return text;
}

std::string manualSynopsis() {
    std::string text;
    for (const calc::PageDescription* page : calc::kPages) {
        text += ".B zelvano\\-cli " + troff(page->name) + '\n';
        for (const calc::FieldDescription& field : page->fields)
            text += ".RB [ \\-\\-" + troff(field.key) + "\n.IR TEXT ]\n";
        text += ".br\n";
    }
    return text;
}

std::string manualPageList() {
    std::string text;
    const std::size_t count = std::size(calc::kPages);
    for (std::size_t i = 0; i < count; ++i) {
        const calc::PageDescription& page = *calc::kPages[i];
        text += ".B " + troff(page.name) + "\n(" + troff(fieldNames(page)) + ')';
        text += i + 1 == count ? ".\n" : i + 2 == count ? " und\n" : ",\n";
    }
    return text;
}

std::string pagesJson() {
    std::string text = "[";
    for (const calc::PageDescription* page : calc::kPages) {
        if (text.size() > 1) text += ",";
        text += "\n {\"name\": " + json(page->name) + ", \"tab\": " + json(page->tabCaption) +
                ", \"fields\": [";
        bool first = true;
        for (const calc::FieldDescription& field : page->fields) {
            text += first ? "\n  " : ",\n  ";
            first = false;
            text += "{\"key\": " + json(field.key) + ", \"name\": " + json(calc::nameOf(field)) +
                    ", \"unit\": " + json(field.unit) + "}";
        }
        text += "]}";
    }
    return text + "\n]\n";
}

}  // namespace cli

/*
 * Builds the command line's texts by walking calc::kPages anew on each call, so the order of the
 * pages and of their fields there is the order in every list. Names and keys pass through small
 * helpers that pad, join or escape them before they go into a string returned by value. No state
 * is kept between calls, and nothing is written here: the caller prints the result, as main.cpp
 * does with usage() and help().
 */
#include "cli/help.h"

#include <algorithm>
#include <string_view>

#include "calc/pages.h"
#include "cli/batch.h"
#include "rtl/errors.h"

namespace cli {

namespace {

// Sets the column width for both page lists in help(). With launch, capacity and speed it gives 8,
// from "capacity".
std::size_t longestPageName() {
    std::size_t longest = 0;
    for (const calc::PageDescription* page : calc::kPages)
        longest = std::max(longest, page->name.size());
    return longest;
}

// Counts bytes, so columns line up only for ASCII text. A text already at or over the width comes
// back unchanged, never cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// "Anfangsgeschwindigkeit, Zielgeschwindigkeit, Zeit, Beschleunigung"
std::string fieldNames(const calc::PageDescription& page) {
    // Joined in UTF-16, as nameOf() gives the names, and converted once at the end.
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

}  // namespace

// The text is turned into UTF-8 first and then escaped byte by byte. The bytes of a multi-byte
// character are all 0x80 or above, so they match no escape and are copied as they stand.
std::string jsonString(std::u16string_view text) {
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

// Widens each char to one UTF-16 unit without decoding, which is right for ASCII only; UTF-8 text
// must be converted before it gets here.
std::string jsonString(std::string_view ascii) {
    return jsonString(std::u16string(ascii.begin(), ascii.end()));
}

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
        // Padding the name makes the options start in one column: "speed" gets three spaces, and
        // each option brings one of its own.
        text += "  zelvano-cli " + padded(std::string(page->name), width);
        for (const calc::FieldDescription& field : page->fields)
            text += " [--" + std::string(field.key) + " TEXT]";
        text += '\n';
    }
    // Both figures for the line limit come from kMaxLine, so they follow a change of it: 16 MiB
    // and 16777216 bytes.
    text +=
        "  zelvano-cli SEITE --batch\n"
        "\n"
        "Jede Feldoption füllt das Feld mit TEXT, wie eingefügt (bis zum ersten Zeilenumbruch);\n"
        "ein fehlendes Feld ist leer. Dann wird einmal \"Berechnen\" gedrückt. Optionen dürfen\n"
        "vor oder nach SEITE stehen; nur die Feldoptionen und --decimal-separator nehmen einen\n"
        "Wert (--OPTION TEXT oder --OPTION=TEXT).\n"
        "\n"
        "Status: 0 berechnet (Ergebnis auf der Standardausgabe); 1 nichts berechnet (Grund auf\n"
        "der Fehlerausgabe); 2 Fehler (Text der Fehlermeldung); 3 Hinweis (sein Text);\n"
        "64 falscher Aufruf; 70 interner Fehler; 71 zu wenig Arbeitsspeicher (auch für eine\n"
        "Zeile von --batch); 74 Eingabe nicht lesbar oder Ausgabe nicht schreibbar.\n"
        "\n"
        "--batch  liest je Zeile einen Fall, die Feldtexte durch Tabulatoren getrennt, und\n"
        "         schreibt je Zeile die Feldtexte danach, Status (ok, none, notice, error)\n"
        "         und Meldung. Eine Byte-Order-Mark (UTF-8) am Anfang wird übergangen.\n"
        "         Eine Zeile hat höchstens " +
        std::to_string(kMaxLine >> 20) + " MiB (" + std::to_string(kMaxLine) +
        " Bytes ohne Zeilenende);\n"
        "         eine längere wird übergangen, ihre Zeile sagt es (error).\n";
    // The 2 added to the width is for the colon and at least one space after it: "capacity:" gets
    // one space, "speed:" four.
    for (const calc::PageDescription* page : calc::kPages)
        text += "  " + padded(std::string(page->name) + ':', width + 2) + fieldNames(*page) + '\n';
    text +=
        "\n"
        "--decimal-separator C  Dezimaltrennzeichen (Vorgabe: das der Spracheinstellung): genau\n"
        "                       ein Zeichen in UTF-8; nicht Ziffern, + - E e und das Leerzeichen\n"
        "                       (Teile einer Zahl); nicht, was die Ausgabe bricht, verdreht oder\n"
        "                       unsichtbar ist: Steuerzeichen (auch U+0080 bis U+009F), Zeilen-\n"
        "                       und Absatztrenner (U+2028, U+2029), Formatzeichen (Unicode Cf,\n"
        "                       etwa U+202E, U+200B, U+FEFF), kombinierende Zeichen (Mn, Mc,\n"
        "                       Me), U+FFFD (ein ungültiges Byte); und Zeichen außerhalb der\n"
        "                       BMP (über U+FFFF)\n"
        "--help, --version\n";
    return text;
}

std::string manualSynopsis() {
    std::string text;
    for (const calc::PageDescription* page : calc::kPages) {
        // Troff knows a macro only at the start of a line, so each piece must end with its line
        // break.
        text += ".B zelvano\\-cli " + troff(page->name) + '\n';
        // RB and IR switch fonts from argument to argument and join them without a space: the
        // bracket is roman, the option bold, TEXT italic.
        for (const calc::FieldDescription& field : page->fields)
            text += ".RB [ \\-\\-" + troff(field.key) + "\n.IR TEXT ]\n";
        text += ".br\n";
    }
    return text;
}

std::string manualPageList() {
    std::string text;
    // Counted by index because the punctuation depends on how many pages are still to come.
    const std::size_t count = std::size(calc::kPages);
    for (std::size_t i = 0; i < count; ++i) {
        const calc::PageDescription& page = *calc::kPages[i];
        text += ".B " + troff(page.name) + "\n(" + troff(fieldNames(page)) + ')';
        // With three pages the endings are a comma, " und" and a full stop; a single page gets
        // just the full stop.
        text += i + 1 == count ? ".\n" : i + 2 == count ? " und\n" : ",\n";
    }
    return text;
}

std::string pagesJson() {
    std::string text = "[";
    for (const calc::PageDescription* page : calc::kPages) {
        // The text starts as "[", so a size above 1 means that a page is already there and a comma
        // is due.
        if (text.size() > 1) text += ",";
        text += "\n {\"name\": " + jsonString(page->name) +
                ", \"tab\": " + jsonString(page->tabCaption) + ", \"fields\": [";
        // Starts afresh for each page, as the length of the text cannot tell whether this page has
        // a field yet.
        bool first = true;
        for (const calc::FieldDescription& field : page->fields) {
            text += first ? "\n  " : ",\n  ";
            first = false;
            text += "{\"key\": " + jsonString(field.key) +
                    ", \"name\": " + jsonString(calc::nameOf(field)) +
                    ", \"unit\": " + jsonString(field.unit) + "}";
        }
        text += "]}";
    }
    return text + "\n]\n";
}

}  // namespace cli

#include "cli/pages.h"

#include <exception>

#include "calc/capacity.h"
#include "calc/launch.h"
#include "calc/speed.h"
#include "rtl/errors.h"

namespace cli {

namespace {

calc::ClickResult pressLaunch(calc::TextField* f, const calc::Notice& notice) {
    return calc::computeLaunch({f[0], f[1], f[2], f[3]}, notice);
}

calc::ClickResult pressCapacity(calc::TextField* f, const calc::Notice& notice) {
    return calc::computeCapacity({f[0], f[1], f[2]}, notice);
}

calc::ClickResult pressSpeed(calc::TextField* f, const calc::Notice& notice) {
    return calc::computeSpeed({f[0], f[1]}, notice);
}

}  // namespace

// The labels and units are those of the window's form description; a test
// compares the two.
const std::array<Page, 3> kPages = {{
    {"launch",
     4,
     {{{"initial", u"Anfangsgeschwindigkeit:", u"m/s"},
       {"target", u"Zielgeschwindigkeit:", u"m/s"},
       {"time", u"Zeit:", u"s"},
       {"accel", u"Beschleunigung:", u"G"}}},
     pressLaunch,
     u"Nichts berechnet: zu wenige Werte – bitte drei der vier Werte angeben.",
     u"Nichts berechnet: Die Zeit muss größer als 0 sein."},
    {"capacity",
     3,
     {{{"per-train", u"Zug-Kapazität:", u"Rider"},
       {"interval", u"Interval:", u"s"},
       {"per-hour", u"Kapzität:", u"Rider/h"}}},
     pressCapacity,
     u"Nichts berechnet: zu wenige Werte – bitte zwei der drei Werte angeben.",
     u"Nichts berechnet: Die Kapazität (Rider/h) muss größer als 0 sein."},
    {"speed",
     2,
     {{{"kmh", u"km/h:", u""}, {"ms", u"m/s:", u""}}},
     pressSpeed,
     u"Nichts berechnet: kein Wert – bitte einen der zwei Werte angeben.",
     u""},
}};

const Page* findPage(std::string_view name) {
    for (const Page& page : kPages) {
        if (page.name == name) return &page;
    }
    return nullptr;
}

void press(const Page& page, calc::TextField* fields, Outcome& outcome) {
    outcome.status = Status::none;
    outcome.written = -1;
    outcome.stoppedByGuard = false;
    outcome.message.clear();
    const calc::Notice notice = [&outcome](const std::u16string& text) { outcome.message = text; };
    try {
        const calc::ClickResult click = page.press(fields, notice);
        if (click.noticeShown) {
            outcome.status = Status::notice;
        } else if (click.written) {
            outcome.status = Status::ok;
            for (std::size_t i = 0; i < page.columnCount; ++i) {
                if (click.written == &fields[i]) outcome.written = static_cast<int>(i);
            }
        } else {
            outcome.stoppedByGuard = click.stoppedByGuard;
        }
        return;
    } catch (rtl::Exception& error) {
        // Taken over, not copied: the message can quote a whole batch column.
        outcome.message = rtl::errorBoxText(error.takeMessage());
    } catch (const std::exception& error) {
        outcome.message = rtl::errorBoxText(rtl::fromUtf8(error.what()));
    } catch (...) {
        outcome.message = rtl::errorBoxText(u"Unbekannter Fehler");
    }
    outcome.status = Status::error;
}

std::string_view statusName(Status status) {
    switch (status) {
        case Status::ok: return "ok";
        case Status::none: return "none";
        case Status::notice: return "notice";
        case Status::error: return "error";
    }
    return "error";
}

}  // namespace cli

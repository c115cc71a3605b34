/*
 * Turns one press of a page into an Outcome: the page computes over the fields, and its click
 * result or its exception decides the status. Everything is reset first, so one Outcome can serve
 * many presses.
 */
#include "cli/pages.h"

#include <exception>
#include <new>

#include "rtl/errors.h"

namespace cli {

void press(const calc::PageDescription& page, calc::TextFields& fields,
           const rtl::NumberFormat& format, Outcome& outcome) {
    outcome.status = Status::none;
    outcome.written = 0;
    outcome.stoppedByGuard = false;
    outcome.message.clear();
    // Runs inside compute, before the status is known; an error raised afterwards overwrites this
    // text.
    const calc::Notice notice = [&outcome](const std::u16string& text) { outcome.message = text; };
    try {
        const calc::ClickResult click = page.compute(fields.all(), notice, format);
        if (click.noticeShown) {
            outcome.status = Status::notice;
        } else if (click.written) {
            outcome.status = Status::ok;
            outcome.written = click.written;
        } else {
            // The status stays none from the reset above.
            outcome.stoppedByGuard = click.stoppedByGuard;
        }
        return;
    } catch (const std::bad_alloc&) {
        // Without this rethrow the catch-all below would report exhausted memory as an ordinary
        // error.
        throw;
    } catch (const rtl::EOutOfMemory&) {
        throw;
    } catch (rtl::Exception& error) {
        // Taken over, not copied: the message can quote a whole batch column.
        outcome.message = rtl::errorBoxText(error.takeMessage());
    } catch (...) {  // std::length_error and the like: their names are no message
        outcome.message = rtl::errorBoxText(std::u16string(kInternalError));
    }
    // Reached only from the two handlers that set an error text.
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

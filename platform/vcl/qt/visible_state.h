// The "visible" state for assistive tools on Linux, which the toolkit's
// accessibility bridge leaves out.
//
// Over AT-SPI an object is "showing" and "visible" together or neither (the
// toolkit's state has one bit for both), but when a control is shown or
// hidden the bridge reports only the change of "showing". A screen reader
// keeps the states it has once asked for, and changes them by the reports
// alone: a label it first met on a hidden page stays not "visible" for it
// after its page is shown, and Orca leaves such a control out of its flat
// review (only the tabs of the About page are read). With this, every
// report of "showing" is followed by the same change of "visible", so that
// what an assistive tool keeps is what it would be told when it asked.
#pragma once

namespace vcl {

// Installs the report of "visible" (once per process; the roles of the
// program's accessible objects install it with theirs).
void reportVisibleWithShowing();

}  // namespace vcl

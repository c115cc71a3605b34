// The roles assistive tools see for the program's own plain containers.
#pragma once

namespace vcl {

// Lets assistive tools see the program's forms as frames, its page panels
// as panes and its fields through an interface of their own
// (edit_accessible.h) (once per process; forms, panels and fields call it
// themselves).
void useAccessibleRoles();

}  // namespace vcl

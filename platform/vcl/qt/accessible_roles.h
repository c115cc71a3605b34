// The roles assistive tools see for the program's own plain containers.
#pragma once

namespace vcl {

// Lets assistive tools see the program's forms as frames, its page panels
// as panes and a field's long text as it stands (long_text_accessible.h)
// (once per process; forms, panels and fields call it themselves).
void useAccessibleRoles();

}  // namespace vcl

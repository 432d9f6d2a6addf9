#pragma once

namespace kv::testing {

// The apps the window tests start as children of their own program, each from its own flag.
int RunWindowCloseChild(int argc, char** argv);  // --window-child
int RunPartPresentChild(int argc, char** argv);  // --part-child

}  // namespace kv::testing

#pragma once
// The decimal separator of the user's locale, with which Pellary reads and shows the numbers
// typed in its windows (Noctilane always writes ".").

namespace sharedwin {

// The locale's separator when it is one ASCII character, "." otherwise (the number routines
// take one byte).
char LocaleDecimalSeparator();

}  // namespace sharedwin

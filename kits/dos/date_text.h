#pragma once
// Dates as the user typed them. A date is kept as three two-character parts
// joined by "/" ("MM/DD/YY"); a part typed with one digit keeps the field's
// blank after it ("1 /5 /99"), and stored files rely on that layout. On
// screen and in printouts the blank inside goes: "1 /5 /99" shows as
// "  1/5/99", right-aligned in the same eight characters.
#include <string>
#include <string_view>

namespace dos {

// The eight characters to show for a stored date. Anything that is not
// three parts around two slashes at their places ("--/--/--", blanks, other
// text) is shown as it stands.
std::string DateAsTyped(std::string_view stored);

}  // namespace dos

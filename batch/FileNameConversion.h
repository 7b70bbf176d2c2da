#pragma once
// Converting a file's name (its last path part) along with its content.
#include "convert/AnsiText.h"
#include "convert/Direction.h"
#include "convert/Utf8.h"

#include <string_view>

namespace lumo {

// The name a file gets when its content is converted in direction. A name that is valid UTF-8 and
// holds non-ASCII characters is the desktop's own encoding: it gets the direction's change of
// character form only (to traditional for directions 3 and 4, to simplified for 1 and 5, none for
// 2 and 6) and stays UTF-8. Any other name is a legacy byte name and gets the direction's full
// conversion of its bytes. An ASCII name comes back as it is. Throws ConversionUnavailableError
// when the tables cannot be loaded.
AnsiText ConvertFileName(std::string_view name, ConversionDirection direction);

} // namespace lumo

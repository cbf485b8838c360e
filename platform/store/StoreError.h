#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A write the store could not make durable; the value is not stored.
struct StoreError : std::runtime_error {
    StoreError(const std::string& what, bool repeated = false) : std::runtime_error(what), repeated(repeated) {}
    // The same failure as the write before it, with no write saved in between: it has
    // been reported already, and a full disk would otherwise fill the log line by line.
    bool repeated;
};

}  // namespace eng

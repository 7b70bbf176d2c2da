#pragma once
// Failures that end a command. Each carries the message the user sees; they are raised where the
// fault is met and caught once, by whoever reports them (the window's failure report, lumoconv's main).
#include <stdexcept>
#include <string>

namespace lumo {

class LumoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot open file %s": a file could not be read.
class FileOpenError : public LumoError {
public:
    using LumoError::LumoError;
};

// "Cannot create file %s": a file could not be (re)written, or Lumo may not write it.
class FileCreateError : public LumoError {
public:
    using LumoError::LumoError;
};

// "Stream write error": a write failed part-way (disk full).
class StreamWriteError : public LumoError {
public:
    using LumoError::LumoError;
};

// The code-page tables or the character dictionaries could not be loaded.
class ConversionUnavailableError : public LumoError {
public:
    using LumoError::LumoError;
};

// "List index out of bounds (%d)", "Unable to insert a line" and the like.
class ListError : public LumoError {
public:
    using LumoError::LumoError;
};

// "Unable to write to %s": the settings file could not be written.
class SettingsWriteError : public LumoError {
public:
    using LumoError::LumoError;
};

} // namespace lumo

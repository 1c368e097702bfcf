#pragma once

#include <exception>

#include "platform/Handles.h"

// Reports an exception of the family (or any other) with the texts and boxes of the
// application's handlers: standard output always, a box owned by `owner` for file errors.
void ReportException(std::exception_ptr failure, WindowHandle owner);

// Null texts print as "(null)" on every platform.
inline const char* TextOrNull(const char* text)
{
    return text ? text : "(null)";
}

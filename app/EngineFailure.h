#pragma once

#include <exception>

// An exception the engine thread caught, handed to the main thread to be reported there.
void StoreEngineFailure(std::exception_ptr failure);
std::exception_ptr TakeEngineFailure();

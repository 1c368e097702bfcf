/*
 * Turns a captured exception into one line of text by rethrowing it and catching it by type.
 */
#include "tools/bench/Failure.h"

#include "app/exceptions/KeshException.h"

namespace bench {

std::string Describe(std::exception_ptr failure)
{
    try {
        // The pointer must hold an exception, since rethrowing a null one is undefined; the catch
        // clauses below are tried in order.
        std::rethrow_exception(failure);
    } catch (const KeshException& error) {
        std::string text = error.GetName() ? error.GetName() : "an exception";
        if (error.GetDescript())
            text += std::string(": ") + error.GetDescript();
        if (error.GetLocate())
            text += std::string(" (") + error.GetLocate() + ")";
        return text;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace bench

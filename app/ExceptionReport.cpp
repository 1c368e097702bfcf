/*
 * Turns a stored exception into console text, plus an error box for the two file errors.
 * Rethrowing it lets the catch clauses sort it by type, and none of them passes it on.
 */
#include "app/ExceptionReport.h"

#include <cstdio>

#include "app/exceptions/KeshException.h"
#include "platform/Dialogs.h"

void ReportException(std::exception_ptr failure, WindowHandle owner)
{
    const unsigned errorBox = platform::box::Ok | platform::box::IconExclamation;
    try {
        // The pointer must not be null; PumpWithHandlers meets this by calling current_exception
        // inside a catch.
        std::rethrow_exception(failure);
    } catch (FileNotMatchException& e) {
        std::printf("catch KeshFileNotMatchException!\n");
        std::printf("required file type:%s\n", TextOrNull(e.GetRequiredType()));
        // Flushed before the box opens, so the console text can be read while the box waits.
        std::fflush(stdout);
        platform::SystemDialogs().Show(owner, "file format wrong!", "Error", errorBox);
    } catch (FileVersionNotMatchException& e) {
        std::printf("catch KeshFileVersionNotMatchException!\n");
        std::printf("required file Version:%s\n", TextOrNull(e.GetRequiredVersion()));
        std::fflush(stdout);
        platform::SystemDialogs().Show(owner, "file version not match!", "Error", errorBox);
    } catch (NullPointerException& e) {
        std::printf("catch KeshNullPointerException!\n");
        std::printf("Exception locate:%s\n", TextOrNull(e.GetLocate()));
        std::printf("Exception descript:%s\n", TextOrNull(e.GetDescript()));
    } catch (MemoryAllocateException e) {
        std::printf("catch KeshMemoryAllocateException!\n");
        std::printf("Exception locate:%s\n", TextOrNull(e.GetLocate()));
        std::printf("Exception descript:%s\n", TextOrNull(e.GetDescript()));
    } catch (...) {
        // Also takes a plain KeshException, which none of the four clauses above matches.
        std::printf("catch Other Exception!\n");
    }
    std::fflush(stdout);
}

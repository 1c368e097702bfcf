/*
 * Tells the application's handlers by type what went wrong and carries optional texts for them.
 * Each derived constructor overwrites name. The two file errors add the required type or version
 * through a setter that returns the object, so it can be built and thrown in one expression, such
 * as throw FileNotMatchException().SetRequiredType(text).
 */
#pragma once

// The exception family every subsystem throws. Plain classes thrown by value; the texts
// point to literals and are never owned.
class KeshException {
public:
    KeshException() = default;

    const char* GetName() const { return name; }
    const char* GetLocate() const { return locate; }
    const char* GetDescript() const { return descript; }

protected:
    const char* name = "KeshException";
    // Null means no text was given; ReportException prints it as (null).
    const char* locate = nullptr;
    const char* descript = nullptr;
};

class MemoryAllocateException : public KeshException {
public:
    // Assigned in the body, because a base class member can't be named in this constructor's
    // initialiser list.
    MemoryAllocateException() { name = "MemoryAllocateException"; }
};

class NullPointerException : public KeshException {
public:
    NullPointerException() { name = "NullPointerException"; }
};

class FileNotMatchException : public KeshException {
public:
    FileNotMatchException() { name = "FileNotMatchException"; }

    FileNotMatchException& SetRequiredType(const char* type)
    {
        // Only the pointer is kept, so the text must outlive the handler that prints it.
        required = type;
        return *this;
    }
    const char* GetRequiredType() const { return required; }

private:
    const char* required = nullptr;
};

class FileVersionNotMatchException : public KeshException {
public:
    FileVersionNotMatchException() { name = "FileVersionNotMatchException"; }

    FileVersionNotMatchException& SetRequiredVersion(const char* version)
    {
        required = version;
        return *this;
    }
    const char* GetRequiredVersion() const { return required; }

private:
    const char* required = nullptr;
};

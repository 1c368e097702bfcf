/*
 * Checks that a payload really holds what its own counts announce and throws ModelFileError if
 * not. The TexCoordList constructor reads the count without checking, so Check has to pass first.
 */
#include "model/LoaderPayload.h"

#include <cmath>
#include <cstring>

#include "model/ModelFileError.h"

namespace {

// Pairs announced by the leading float; a negative or undefined count announces none. The
// count is limited to what fits an i32 before it is converted.
double AnnouncedPairs(float count)
{
    // Negated so that NaN, which fails every comparison, also gives 0.
    if (!(count >= 2.0f))
        return 0;
    // An odd float left over is dropped: 5.0 gives 2 pairs.
    return std::trunc(static_cast<double>(count) / 2.0);
}

}  // namespace

void CheckPayloadLength(const LoaderPayload& payload, std::uint32_t length)
{
    if (payload.length < length)
        throw ModelFileError("a record's payload is shorter than its kind needs");
}

void CheckName(const LoaderPayload& payload)
{
    if (payload.length == 0 || !std::memchr(payload.bytes, '\0', payload.length))
        throw ModelFileError("a name has no terminating NUL");
}

void CountedList::Check(const LoaderPayload& payload)
{
    CheckPayloadLength(payload, 4);
    const std::int32_t count = ReadI32(payload.bytes, 0);
    if (count < 0)
        throw ModelFileError("a list has a negative count");
    // Computed in 64 bits, because a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
    // pass.
    if (payload.length < 4 + 4 * static_cast<std::uint64_t>(count))
        throw ModelFileError("a list's record ids run past its payload");
}

void TexCoordList::Check(const LoaderPayload& payload)
{
    CheckPayloadLength(payload, 4);
    const double pairs = AnnouncedPairs(ReadF32(payload.bytes, 0));
    // The subtraction cannot wrap after the length check above; a 20-byte payload has room for 2
    // pairs.
    if (pairs > static_cast<double>((payload.length - 4) / 8))
        throw ModelFileError("texture coordinates run past their payload");
}

TexCoordList::TexCoordList(const LoaderPayload& payload)
    : bytes(payload.bytes), pairs(static_cast<std::int32_t>(AnnouncedPairs(ReadF32(payload.bytes, 0))))
{
}

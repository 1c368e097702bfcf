/*
 * Holds a table of spoiled model files, each paired with a piece of the refusal text it should
 * cause. From the size checks onward, the entries start from the consistent model of Base() and
 * append or override a few records, so one rule is broken while the rest stays valid; the first
 * four work on raw bytes or on a bare first record. Bytes are made only when an entry's function
 * is called, and each call starts from a fresh model, so no fixture can affect another. Two
 * helpers cut bytes off the end, one leaving the size field alone and one rewriting it to match.
 */
#include "tests/model/MdlBadFiles.h"

using K = MdlRecordKind;

// A small consistent model that each bad fixture spoils with a few records: two bones, three
// vertices, a face, a switch with one variant, an animation with one keyframe of two keys,
// a 1x1 texture.
RawMdl Base()
{
    // The ids tie the records together, so a change here can shift what a fixture proves. Bone 1
    // is the root (parent -1) with child 2. Keyframe 51 has index 0 in a list of one, and its two
    // keys name bones 1 and 2. Texture 7 is 1x1, which takes exactly the 4 pixel bytes given.
    // Fixtures add elements under unused ids such as 3, 13 or 54, and use 97, 98 and 99 as ids
    // that must stay missing.
    RawMdl file;
    file.Add(K::Bone, 1, BonePayload(-1))
        .Add(K::Bone, 2, BonePayload(1))
        .Add(K::BoneChildren, 1, ListPayload({2}))
        .Add(K::Vertex, 10, VertexPayload(0, 0, 0, {1}))
        .Add(K::Vertex, 11, VertexPayload(1, 0, 0, {2}))
        .Add(K::Vertex, 12, VertexPayload(0, 1, 0))
        .Add(K::BoneVertices, 1, ListPayload({10}))
        .Add(K::BoneVertices, 2, ListPayload({11}))
        .Add(K::Face, 20, FacePayload(0))
        .Add(K::VertexList, 20, ListPayload({10, 11, 12}))
        .Add(K::Polygon, 30, PolygonPayload(0))
        .Add(K::PolygonSwitch, 40, {})
        .Add(K::SwitchBase, 40, IdPayload(30))
        .Add(K::PolygonVariant, 41, VariantPayload(0))
        .Add(K::VariantPolygon, 41, IdPayload(30))
        .Add(K::SwitchVariants, 40, ListPayload({41}))
        .Add(K::Animation, 50, {})
        .Add(K::AnimationKeyframes, 50, ListPayload({51}))
        .Add(K::Keyframe, 51, KeyframePayload(0))
        .Add(K::BoneKey, 52, BoneKeyPayload(1))
        .Add(K::BoneKey, 53, BoneKeyPayload(2))
        .Add(K::KeyframeBoneKeys, 51, ListPayload({52, 53}))
        .Add(K::Texture, 0, TexturePayload(7, 1, 1))
        .Add(K::TexturePixels, 7, {1, 2, 3, 4});
    // The pixel record has to stay last and keep its 4 payload bytes: the fixture that drops 3
    // bytes relies on that to leave 1 byte of payload and so cut a payload, not a header.
    return file;
}

namespace {

// Leaves the size field as it was. `drop` must not exceed the length, or the end iterator would
// fall before the beginning.
Bytes Truncated(const Bytes& bytes, std::size_t drop)
{
    return Bytes(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(drop));
}

// The file cut short by `drop` bytes, its size field telling the new length.
Bytes CutShort(const RawMdl& file, std::size_t drop)
{
    // At least 28 bytes must remain after the cut, because the size field being rewritten occupies
    // bytes 24 to 27. That is why the fixture that trims a bare 28-byte file to 24 uses Truncated
    // instead.
    Bytes bytes = Truncated(file.Build(), drop);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // The size field sits at 24: 12 bytes of record header, then offset 12 in the first payload.
    // It is stored low byte first. Without this rewrite a cut file would already fail on its size
    // and never reach the check for a record that is cut short.
    for (int i = 0; i < 4; ++i)
        bytes[24 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return bytes;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference and the
// entry names stay valid for a test that keeps them.
const std::vector<BadFile>& BadFiles()
{
    // Short payloads stop one byte before the end of the last field needed: 23 bytes for a 24-byte
    // bone, 11 for a keyframe whose index fills bytes 8 to 11. Entries that repeat a kind and id,
    // such as Keyframe 51, work only if the later record takes over from the one in Base(). The
    // overflowing texture is chosen with care: in 32-bit arithmetic 0xFFFFFFFF times itself wraps
    // to 1, and times 4 gives 4, exactly the pixel bytes present, so only a wider calculation
    // notices the mismatch.
    static const std::vector<BadFile> files = {
        {"header cut short", "first record is cut short", [] { return Bytes{0, 0, 16, 0, 0}; }},
        {"first payload cut short", "first record is cut short", [] { return Truncated(RawMdl().Build(), 4); }},
        {"first payload under 16 bytes", "shorter than 16 bytes", [] { return RawMdl().HeaderLength(12).Add(K::Vertex, 1, VertexPayload(0, 0, 0)).Build(); }},
        {"nothing follows the first record", "nothing follows", [] { return RawMdl().Build(); }},
        {"size larger than the file", "size field", [] { return Base().Size(100000).Build(); }},
        {"size beyond 2 GiB", "size field", [] { return Base().Size(0x80000010u).Build(); }},
        {"last record cut short", "cut short", [] { return CutShort(Base(), 3); }},
        {"header of a later record cut short", "cut short", [] { return CutShort(Base().AddKind(30, 1, {}), 5); }},
        {"short bone", "shorter than its kind", [] { return Base().Add(K::Bone, 3, Bytes(23)).Build(); }},
        {"short vertex", "shorter than its kind", [] { return Base().Add(K::Vertex, 13, Bytes(59)).Build(); }},
        {"short face", "shorter than its kind", [] { return Base().Add(K::Face, 21, Bytes(71)).Build(); }},
        {"short polygon", "shorter than its kind", [] { return Base().Add(K::Polygon, 31, Bytes(63)).Build(); }},
        {"short variant", "shorter than its kind", [] { return Base().Add(K::PolygonVariant, 42, Bytes(7)).Build(); }},
        {"short keyframe", "shorter than its kind", [] { return Base().Add(K::Keyframe, 54, Bytes(11)).Build(); }},
        {"short bone key", "shorter than its kind", [] { return Base().Add(K::BoneKey, 55, Bytes(47)).Build(); }},
        {"short texture", "shorter than its kind", [] { return Base().Add(K::Texture, 0, Bytes(19)).Build(); }},
        {"short switch base", "shorter than its kind", [] { return Base().Add(K::SwitchBase, 40, Bytes(3)).Build(); }},
        {"empty list", "shorter than its kind", [] { return Base().Add(K::BoneChildren, 2, Bytes(3)).Build(); }},
        {"negative list count", "negative count", [] { return Base().Add(K::VertexList, 30, Bytes{0xFF, 0xFF, 0xFF, 0xFF}).Build(); }},
        {"list ids past the payload", "run past", [] { return Base().Add(K::AnimationKeyframes, 50, Bytes{2, 0, 0, 0, 51, 0, 0, 0}).Build(); }},
        {"texture coordinates past the payload", "run past", [] { return Base().Add(K::TexCoords, 30, TexCoordsPayload(9, {1, 2, 3, 4, 5, 6})).Build(); }},
        {"huge texture coordinate count", "run past", [] { return Base().Add(K::TexCoords, 30, TexCoordsPayload(1e30f, {})).Build(); }},
        {"face with four vertices", "more than three", [] { return Base().Add(K::VertexList, 20, ListPayload({10, 11, 12, 10})).Build(); }},
        {"missing keyframe", "keyframe is missing", [] { return Base().Add(K::AnimationKeyframes, 50, ListPayload({51, 99})).Build(); }},
        {"keyframe index out of range", "outside its animation", [] { return Base().Add(K::Keyframe, 51, KeyframePayload(1)).Build(); }},
        {"negative keyframe index", "outside its animation", [] { return Base().Add(K::Keyframe, 51, KeyframePayload(-1)).Build(); }},
        {"keyframe index duplicated", "share an index", [] { return Base().Add(K::Keyframe, 56, KeyframePayload(0)).Add(K::AnimationKeyframes, 50, ListPayload({51, 56})).Build(); }},
        {"keyframe listed twice", "listed more than once", [] { return Base().Add(K::AnimationKeyframes, 50, ListPayload({51, 51})).Build(); }},
        {"keyframe shared by two animations", "listed more than once", [] { return Base().Add(K::Animation, 57, {}).Add(K::AnimationKeyframes, 57, ListPayload({51})).Build(); }},
        {"missing bone key", "bone key is missing", [] { return Base().Add(K::KeyframeBoneKeys, 51, ListPayload({52, 98})).Build(); }},
        {"bone key beyond its keyframe", "outside its keyframe", [] { return Base().Add(K::KeyframeBoneKeys, 51, ListPayload({53})).Build(); }},
        {"two keys of one bone", "name the same bone", [] { return Base().Add(K::BoneKey, 53, BoneKeyPayload(1)).Build(); }},
        {"bone key listed twice", "listed more than once", [] { return Base().Add(K::KeyframeBoneKeys, 51, ListPayload({52, 52})).Build(); }},
        {"bone key shared by two keyframes", "listed more than once", [] { return Base().Add(K::Keyframe, 58, KeyframePayload(1)).Add(K::KeyframeBoneKeys, 58, ListPayload({52})).Add(K::AnimationKeyframes, 50, ListPayload({51, 58})).Build(); }},
        {"missing variant", "variant is missing", [] { return Base().Add(K::SwitchVariants, 40, ListPayload({41, 97})).Build(); }},
        {"variant slot out of range", "outside its switch", [] { return Base().Add(K::PolygonVariant, 41, VariantPayload(1)).Build(); }},
        {"variant slot duplicated", "share a slot", [] { return Base().Add(K::PolygonVariant, 43, VariantPayload(0)).Add(K::SwitchVariants, 40, ListPayload({41, 43})).Build(); }},
        {"variant shared by two switches", "listed more than once", [] { return Base().Add(K::PolygonSwitch, 44, {}).Add(K::SwitchVariants, 44, ListPayload({41})).Build(); }},
        {"bone its own child", "cycle", [] { return Base().Add(K::Bone, 3, BonePayload(1)).Add(K::BoneChildren, 3, ListPayload({3})).Build(); }},
        {"child cycle", "cycle", [] { return Base().Add(K::Bone, 3, BonePayload(2)).Add(K::BoneChildren, 2, ListPayload({3})).Add(K::BoneChildren, 3, ListPayload({1})).Build(); }},
        {"child of two bones", "child more than once", [] { return Base().Add(K::Bone, 3, BonePayload(1)).Add(K::BoneChildren, 3, ListPayload({2})).Build(); }},
        {"bone name without NUL", "NUL", [] { return Base().Add(K::BoneName, 1, Bytes{'h', 'i', 'p'}).Build(); }},
        {"animation name without NUL", "NUL", [] { return Base().Add(K::AnimationName, 50, Bytes{'w'}).Build(); }},
        {"texture name empty", "NUL", [] { return Base().Add(K::TextureName, 7, Bytes{}).Build(); }},
        {"pixels short", "pixels", [] { return Base().Add(K::TexturePixels, 7, {1, 2, 3}).Build(); }},
        {"pixel count overflows", "pixels", [] { return Base().Add(K::Texture, 0, TexturePayload(7, 0xFFFFFFFFu, 0xFFFFFFFFu)).Build(); }},
        {"wrong type", "file type", [] { return Base().Type("MDX").Build(); }},
    };
    return files;
}

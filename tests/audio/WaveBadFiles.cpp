/*
 * Builds wave files in memory for tests of a wave reader: one list of broken files, each paired
 * with the message expected for its refusal, and one of unusual but valid files with an empty
 * message. The broken ones mostly differ from a good file in a single point, so that the message
 * shows which check refused them.
 */
#include "tests/audio/WaveBadFiles.h"

using namespace wavebytes;

std::vector<NamedWave> MalformedWaves()
{
    const Bytes samples = Samples(64);
    Bytes cbSizeTooLong = FormatPayload(2, 1, 8000, 4, 256);
    Put16(cbSizeTooLong, 40);  // claims 40 extension bytes in a chunk that holds 2
    Put16(cbSizeTooLong, 0);
    // Cut to 14 bytes, and its chunk honestly says so. The file is complete, so the refusal is for
    // the size and not for missing data.
    Bytes shortFormat = FormatPayload(1, 2, 22050, 16, 4);
    shortFormat.resize(14);
    const std::string notWave = "not a RIFF WAVE file";
    const std::string noFormat = "no \"fmt \" chunk of at least 16 bytes";
    const std::string badFormat = "the format has no channels, rate or block align";
    const std::string cutShort = "the \"fmt \" chunk is cut short";
    // The file ends inside the format: 6 of its 16 bytes, or before an extension's length.
    Bytes sixOfSixteen = FormatPayload(1, 2, 22050, 16, 4);
    // Used with a claimed size of 16, unlike the 14-byte format above: here the chunk promises
    // more than the file holds.
    sixOfSixteen.resize(6);
    // Holds the 16 basic bytes but is listed with a claimed size of 20, so the file ends where the
    // extension's length should be.
    Bytes noExtensionLength = FormatPayload(2, 1, 8000, 4, 256);
    return {
        {"empty", {}, notWave},
        {"six bytes", {'R', 'I', 'F', 'F', 0, 0}, notWave},
        {"not riff", Riff("WAVE", {PcmFormatChunk(), Chunk("data", samples)}, "RIFX"), notWave},
        {"not wave", Riff("AVI ", {PcmFormatChunk(), Chunk("data", samples)}), notWave},
        {"no fmt", Riff("WAVE", {Chunk("data", samples)}), noFormat},
        {"fmt of 14 bytes", Riff("WAVE", {Chunk("fmt ", shortFormat), Chunk("data", samples)}), noFormat},
        {"no data", Riff("WAVE", {PcmFormatChunk(), Chunk("junk", samples)}), "no \"data\" chunk"},
        {"zero channels", Riff("WAVE", {Chunk("fmt ", FormatPayload(1, 0, 22050, 16, 4)), Chunk("data", samples)}),
         badFormat},
        {"zero rate", Riff("WAVE", {Chunk("fmt ", FormatPayload(1, 2, 0, 16, 4)), Chunk("data", samples)}), badFormat},
        {"zero block align", Riff("WAVE", {Chunk("fmt ", FormatPayload(1, 2, 22050, 16, 0)), Chunk("data", samples)}),
         badFormat},
        {"extension past its chunk", Riff("WAVE", {Chunk("fmt ", cbSizeTooLong), Chunk("data", samples)}),
         "the format's extension does not fit its chunk"},
        {"fmt of 16 bytes with 6 present", Riff("WAVE", {Chunk("fmt ", sixOfSixteen, 16)}), cutShort},
        {"file ends before the extension's length", Riff("WAVE", {Chunk("fmt ", noExtensionLength, 20)}), cutShort},
        {"fmt claims more than the file",
         Riff("WAVE", {Chunk("fmt ", FormatPayload(1, 2, 22050, 16, 4), 0x7FFFFFF0)}), "no \"data\" chunk"},
    };
}

// Covers sample data of an odd length, data placed before its format, and a format with an
// extension.
std::vector<NamedWave> SoundWaves()
{
    // The extension's length of 2 matches the one 16-bit value after it, so the payload is a
    // consistent 20 bytes. In its file, the 3-byte chunk before the data makes a reader step over
    // the pad byte that RIFF puts after odd chunks.
    Bytes adpcm = FormatPayload(2, 1, 8000, 4, 256);
    Put16(adpcm, 2);
    Put16(adpcm, 0x07F4);
    return {
        {"stereo16", PcmWave(Samples(4410)), ""},
        {"mono8", PcmWave(Samples(801), 1, 8000, 8), ""},
        {"data-first", Riff("WAVE", {Chunk("data", Samples(100)), PcmFormatChunk()}), ""},
        {"extension", Riff("WAVE", {Chunk("fmt ", adpcm), Chunk("note", Samples(3)), Chunk("data", Samples(512))}), ""},
    };
}

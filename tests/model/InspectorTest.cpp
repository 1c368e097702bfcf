/*
 * Runs the mdl-inspect program on files in a temporary directory and checks its exit status and
 * printed text. A model written by ModelWriter has to give status 0 and an exact summary; damaged
 * files and a missing one have to give status 1 and an error message. The tests share no model
 * with the tool: it gets a path and reads the file itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/ModelTypes.h"
#include "model/ModelWriter.h"
#include "tests/model/MdlBadFiles.h"
#include "tests/model/MdlFixtures.h"
#include "tests/model/SampleModels.h"
#include "tests/support/FactoryScope.h"
#include "tests/support/ToolRun.h"

namespace {

ToolRun Inspect(const std::string& file) { return RunTool(MDL_INSPECT_PATH, file); }

TEST(Inspector, SummarisesAWriterMadeModel)
{
    TempDir dir;
    const std::string path = dir.File("rigged.mdl");
    {
        // The model types are registered only while the sample is written; this scope has ended by
        // the time the tool runs.
        FactoryScope scope({RegisterModelTypes});
        ASSERT_TRUE(ModelWriter().Write(RiggedSampleModel(), path.c_str()));
    }
    const ToolRun run = Inspect(path);
    EXPECT_EQ(run.status, 0) << run.output;
    // The whole text is compared, so order, indentation and plurals count: three key frames, but
    // one key frame.
    EXPECT_EQ(run.output, path + "\n"
                                 "vertices: 6\n"
                                 "faces: 3\n"
                                 "polygons: 3\n"
                                 "switches: 1\n"
                                 "bones: 3 (root \"hips\")\n"
                                 "animations: 2\n"
                                 "  \"walk\": 3 key frames\n"
                                 "  \"punch\": 1 key frame\n"
                                 "textures: 2\n"
                                 "  \"cloth.bmp\": 3 x 1\n"
                                 "  \"skin.bmp\": 2 x 2\n");
}

TEST(Inspector, ReportsTheLoadersErrors)
{
    TempDir dir;
    // The first two files carry the same empty record and differ from a good header in one field
    // each; the third has a record whose 8 bytes are too few for its kind. Their messages are
    // compared in full.
    const struct {
        const char* name;
        Bytes bytes;
        const char* expected;
    } cases[] = {
        {"type.mdl", RawMdl().Type("BMP").AddKind(30, 0, {}).Build(),
         "file format wrong (required file type: MDL): the file type is not \"MDL\""},
        {"version.mdl", RawMdl().Version("3.0").AddKind(30, 0, {}).Build(),
         "file version not match (required file version: 4.0)"},
        {"short.mdl", RawMdl().AddKind(4, 1, Bytes(8)).Build(),
         "file format wrong (required file type: MDL): a record's payload is shorter than its kind needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write(c.name, c.bytes);
        const ToolRun run = Inspect(path);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "mdl-inspect: " + path + ": " + c.expected + "\n");
    }
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        // Each bad file overwrites the one before, so the trace name is what tells them apart in a
        // failure.
        const std::string path = dir.Write("bad.mdl", bad.bytes());
        const ToolRun run = Inspect(path);
        EXPECT_EQ(run.status, 1);
        const std::string prefix = "mdl-inspect: " + path + ": file format wrong (required file type: MDL): ";
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the output begins with the prefix; the reason may follow anywhere.
        EXPECT_EQ(run.output.rfind(prefix, 0), 0u) << run.output;
        EXPECT_NE(run.output.find(bad.reason), std::string::npos) << run.output;
    }
    // This name is never written to the directory, so opening it has to fail.
    const ToolRun missing = Inspect(dir.File("missing.mdl"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("the file cannot be opened"), std::string::npos) << missing.output;
}

}  // namespace

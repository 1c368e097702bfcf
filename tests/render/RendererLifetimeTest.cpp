/*
 * Follows the renderer from creation to teardown: made on one thread and destroyed on another, run
 * without a window, and made through the facade. A context can be current on one thread only, so
 * the engine thread releases it before it ends and the destructor takes it over on the main
 * thread. An own glDeleteTextures stands before the library's and records whether each name was a
 * live texture when deleted.
 */
#include <GL/gl.h>
#include <dlfcn.h>

#include <mutex>
#include <thread>
#include <vector>

#include "app/facade/EngineFacade.h"
#include "platform/Dialogs.h"
#include "render/RenderTypes.h"
#include "tests/render/RendererFixture.h"
#include "tests/render/SceneFixtures.h"
#include "tests/support/FactoryScope.h"

// Texture deletions seen on their way to the GL library while recording: each name, and
// whether it was a texture of the context current at that moment.
namespace deletions {
// Held for each access to recording and seen, since GL calls may come from more than one thread.
std::mutex guard;
bool recording = false;
std::vector<std::pair<GLuint, bool>> seen;
}  // namespace deletions

extern "C" void glDeleteTextures(GLsizei n, const GLuint* textures)
{
    using Delete = void (*)(GLsizei, const GLuint*);
    // RTLD_NEXT looks up the definition after this one, which is the library's; a plain call by
    // name would come back here.
    static const auto next = reinterpret_cast<Delete>(dlsym(RTLD_NEXT, "glDeleteTextures"));
    {
        std::lock_guard<std::mutex> lock(deletions::guard);
        // glIsTexture has to be asked before the deletion is passed on, because afterwards the
        // name is no longer a texture.
        if (deletions::recording)
            for (GLsizei i = 0; i < n; ++i)
                deletions::seen.emplace_back(textures[i], glIsTexture(textures[i]) == GL_TRUE);
    }
    next(n, textures);
}

namespace {

// The engine thread's course: the renderer is made and draws on one thread, which lets go of
// the context before it ends; the main thread then destroys it.
TEST(RendererThread, DrawsOnTheEngineThreadAndIsTornDownOnTheMainThread)
{
    ASSERT_NE(TestWindow(), nullptr);
    GLCamera camera;
    TexturedRenderer* renderer = nullptr;
    bool hadContext = false;
    Rgba drawn{};
    std::thread engine([&] {
        renderer = new TexturedRenderer(TestWindow(), TestWidth, TestHeight, &camera);
        hadContext = renderer->HasContext();
        // Made on the engine thread because it captures the frames presented on its own thread.
        FrameCapture capture;
        renderer->SetClearColor(0, 128, 255);
        renderer->RenderFrame(nullptr, nullptr, nullptr);
        drawn = capture.Pixel(TestWidth / 2, TestHeight / 2);
        renderer->ReleaseContext();
    });
    // After the join the main thread can read the results without a lock.
    engine.join();
    ASSERT_TRUE(hadContext);
    EXPECT_EQ(drawn, (Rgba{0, 128, 255, 255}));
    // Nothing is current here until teardown takes the context over.
    delete renderer;

    // The window can carry a new context at once.
    TexturedRenderer next(TestWindow(), TestWidth, TestHeight, &camera);
    EXPECT_TRUE(next.HasContext());
}

TEST(RendererThread, TeardownOnTheMainThreadDeletesTheTexturesWithTheContextCurrent)
{
    ASSERT_NE(TestWindow(), nullptr);
    SceneKit kit;
    Model* model = kit.NewModel();
    const Texture* grass = kit.AddPlainTexture(model, "grass", 1, 1, {40, 160, 60, 255});
    const Texture* brick = kit.AddPlainTexture(model, "brick", 1, 1, {200, 80, 30, 255});
    // One vertex serves all three corners: the faces need no area and only tie the two textures to
    // the model.
    Vertex* a = kit.AddVertex(model, {0, 0, 0});
    kit.AddFace(model, a, a, a, grass);
    kit.AddFace(model, a, a, a, brick);
    ObjectMap objects{{1, kit.Place(model)}};

    GLCamera camera;
    TexturedRenderer* renderer = nullptr;
    std::vector<GLuint> loaded;
    std::thread engine([&] {
        renderer = new TexturedRenderer(TestWindow(), TestWidth, TestHeight, &camera);
        renderer->LoadSceneTextures(objects);
        for (std::int32_t i = 0; i < renderer->GetTextureCount(); ++i)
            loaded.push_back(renderer->GetTextureName(i));
        renderer->ReleaseContext();
    });
    engine.join();
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_EQ(glGetString(GL_VERSION), nullptr) << "no context is current here before teardown";

    {
        // Recording starts just before the teardown, so nothing deleted earlier counts. This lock
        // must end before the delete, because glDeleteTextures takes the same mutex on this thread
        // and would wait for ever.
        std::lock_guard<std::mutex> lock(deletions::guard);
        deletions::seen.clear();
        deletions::recording = true;
    }
    delete renderer;
    std::lock_guard<std::mutex> lock(deletions::guard);
    deletions::recording = false;
    ASSERT_EQ(deletions::seen.size(), loaded.size());
    // The names must be deleted in the order they were loaded, each while still a texture of the
    // current context.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(deletions::seen[i].first, loaded[i]);
        EXPECT_TRUE(deletions::seen[i].second) << "texture " << loaded[i] << " deleted without its context";
    }
}

class RecordingDialogs final : public platform::Dialogs {
public:
    int Show(WindowHandle boxOwner, const char* boxText, const char* boxCaption, unsigned boxStyle) override
    {
        ++shown;
        owner = boxOwner;
        text = boxText;
        caption = boxCaption;
        style = boxStyle;
        return platform::box::AnswerOk;
    }
    int shown = 0;
    // Starts as a non-null value, so the later check for null proves that Show passed a null
    // owner.
    WindowHandle owner = reinterpret_cast<WindowHandle>(1);
    std::string text, caption;
    unsigned style = 0;
};

TEST(RendererWithoutFormat, ShowsTheBoxMakesNoContextAndStillRunsItsFades)
{
    RecordingDialogs dialogs;
    platform::SetSystemDialogs(&dialogs);
    ScriptedClock clock;
    platform::SetSystemClock(&clock);
    GLCamera camera;
    {
        TexturedRenderer renderer(nullptr, 640, 480, &camera);
        EXPECT_FALSE(renderer.HasContext());
        EXPECT_EQ(dialogs.shown, 1);
        EXPECT_EQ(dialogs.owner, nullptr);
        EXPECT_EQ(dialogs.text, "没找到合适的显示模式");
        EXPECT_EQ(dialogs.caption, "Error");
        EXPECT_EQ(dialogs.style, platform::box::Ok | platform::box::IconExclamation);
        EXPECT_FLOAT_EQ(camera.GetAspect(), 640.0f / 480.0f);

        // 150 ms outlast the fade of 100 ms. The first frame takes in the time and the second
        // reads the end, so fades advance even without a context.
        renderer.FadeOut(100.0f, FadeBoth, nullptr);
        clock.now += 150;
        renderer.RenderFrame(nullptr, nullptr, nullptr);
        renderer.RenderFrame(nullptr, nullptr, nullptr);
        EXPECT_TRUE(renderer.IsFadeDone());
    }
    // The block above has already destroyed the renderer, so it can't reach the clock or the
    // dialogs once they are taken out.
    platform::SetSystemClock(nullptr);
    platform::SetSystemDialogs(nullptr);
}

TEST(RenderTypes, TheFacadeMakesTheCameraAndTheRendererThatSetsItsProjection)
{
    ASSERT_NE(TestWindow(), nullptr);
    FactoryScope scope({RegisterRenderTypes});
    EngineFacade* facade = EngineFacade::Instance();
    GLCamera* camera = facade->NewCamera();
    ASSERT_NE(camera, nullptr);
    TexturedRenderer* renderer = facade->GetRenderer(TestWindow(), 200, 100, camera);
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->HasContext());
    // Once the renderer exists, the arguments don't matter: the same one is answered.
    EXPECT_EQ(facade->GetRenderer(nullptr, 0, 0, nullptr), renderer);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    EXPECT_EQ(camera->GetFovy(), 54.0f);
    // The camera and the renderer are the two live objects; destroying the camera leaves 1 and
    // also sets the caller's pointer to null.
    EXPECT_EQ(scope.LiveCount(), 2u);
    facade->Destroy(camera);
    EXPECT_EQ(camera, nullptr);
    EXPECT_EQ(scope.LiveCount(), 1u);
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <memory>
#include <optional>

#include "qt/Process.h"

// The real program under a real window manager, which puts a frame around the window.
namespace tessaro {
namespace {

using test::Installed;
using test::Output;
using test::WaitFor;
using test::XServer;

struct Frame {
    int left, right, top, bottom;
};

// The frame's widths the window manager announces on `window`, once it has.
std::optional<Frame> FrameOf(const XServer& x, const QString& window) {
    const auto text = Output("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}, x.environment());
    if (!text) return std::nullopt;
    const auto match = QRegularExpression(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))").match(*text);
    if (!match.hasMatch()) return std::nullopt;
    return Frame{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt()};
}

// The window's inside on the screen: its top-left corner and size.
std::optional<QRect> InsideOf(const XServer& x, const QString& window) {
    const auto text = Output("xwininfo", {"-id", window}, x.environment());
    if (!text) return std::nullopt;
    auto field = [&](const char* name) {
        const auto match = QRegularExpression(QString(name) + R"(:\s*(-?\d+))").match(*text);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

TEST(UnderAWindowManager, TheDesignSizeIsTheOuterSizeAndTheWholeWindowIsCentred) {
    for (const char* tool : {"Xvfb", "openbox", "xwininfo", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed: this test runs the program under openbox";
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    QProcess manager;
    manager.setProcessEnvironment(x.environment());
    manager.setStandardOutputFile(QProcess::nullDevice());
    manager.setStandardErrorFile(QProcess::nullDevice());
    manager.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    manager.start("openbox", {});
    ASSERT_TRUE(manager.waitForStarted());
    ASSERT_TRUE(WaitFor([&] {
        const auto check = Output("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, x.environment());
        return check && check->contains("window id");
    })) << "openbox did not take the screen";

    Installed app;
    auto program = app.start({}, x.environment());
    QString window;
    ASSERT_TRUE(WaitFor([&] {
        const auto shown = x.visibleWindows("Tessaro");
        if (!shown.empty()) window = shown.front().id;
        return !window.isEmpty();
    })) << "no window showed";
    std::optional<Frame> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = FrameOf(x, window)).has_value(); }))
        << "the window manager gave no frame";
    ASSERT_GT(frame->top, 0);
    // Once the frame is known, the window takes its place: 518 wide outside, at least 369 high
    // (more where the tool panel's controls need it), the whole of it centred on the 1024 x 768
    // screen.
    QRect inside;
    const auto placed = [&] {
        const auto now = InsideOf(x, window);
        if (!now) return false;
        inside = *now;
        return inside.width() + frame->left + frame->right == 518;
    };
    EXPECT_TRUE(WaitFor(placed)) << "inside " << inside.width() << " wide";
    const int outerWidth = inside.width() + frame->left + frame->right;
    const int outerHeight = inside.height() + frame->top + frame->bottom;
    EXPECT_GE(outerHeight, 369);
    EXPECT_LE(inside.height(), 400) << "no taller than the panel needs";
    EXPECT_EQ(inside.x() - frame->left, (1024 - outerWidth) / 2);
    EXPECT_EQ(inside.y() - frame->top, (768 - outerHeight) / 2);
    test::EndSession(*program);
    manager.terminate();
    manager.waitForFinished();
}

}  // namespace
}  // namespace tessaro

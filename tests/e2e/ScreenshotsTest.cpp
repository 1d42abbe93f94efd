// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The pictures tools/screenshots.sh took of the real game: each one is the
// game's window alone, and each shows its state where a person sees it, on
// the field and in the command boxes.

#include "ScreenReading.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Has to match the size Screenshots.cpp cuts out of the screen; Load repeats the two numbers in
// its message.
constexpr QSize ClientSize{792, 653};

// Looks at all 16 slots, so a test can tell no highlight or exactly one from several, which asking
// about a single slot would miss.
int HighlightedSlots(const Snapshot& s)
{
    int count = 0;
    for (int slot = 1; slot <= SlotCount; ++slot)
        count += s.CommandHighlighted(slot) ? 1 : 0;
    return count;
}

class Screenshots : public testing::Test {
protected:
    // The picture as the client area's own snapshot, checked for its size.
    static Snapshot Load(const char* name)
    {
        const QString path = QDir(QStringLiteral(KUBRAZ_SHOTS)).filePath(QString::fromLatin1(name) + ".png");
        QImage image(path);
        // QImage reports a missing or undecodable file only through a null image; throwing here
        // fails the calling test with the path.
        if (image.isNull())
            throw std::runtime_error("cannot read " + path.toStdString());
        // Everything is read at fixed pixel positions of the client area, so a picture of another
        // size would give misleading results.
        if (image.size() != ClientSize)
            throw std::runtime_error(path.toStdString() + " is " + std::to_string(image.width()) + " x " +
                                     std::to_string(image.height()) + ", not the window's 792 x 653");
        // The frame is already cut away, so the client area starts at (0, 0). RGB32 gives opaque
        // 32-bit pixels, the same form as the qRgb colours in WindowLayout.h.
        return Snapshot(image.convertToFormat(QImage::Format_RGB32), QPoint(0, 0));
    }

    Pictures pictures{QStringLiteral(KUBRAZ_BITMAPS)};
};

TEST_F(Screenshots, StartShowsTheTaskOnGreyRowsAndABlankProgram)
{
    const Snapshot s = Load("start");
    const Field field = s.ReadField(pictures);
    const std::vector<Cell> dogs = field.Showing(DogDownPicture);
    const std::vector<Cell> bones = field.Showing(BonePicture);
    // The assertions end the test here if a list is empty, before dogs[0] or bones[0] is read.
    ASSERT_EQ(dogs.size(), 1u) << field.Describe();
    ASSERT_EQ(bones.size(), 1u) << field.Describe();
    EXPECT_EQ(dogs[0].row, BoardSize);
    EXPECT_TRUE(field.FlatExcept(RowShade, {dogs[0], bones[0]})) << field.Describe();
    EXPECT_FALSE(s.CommandHasText(1));
    EXPECT_EQ(HighlightedSlots(s), 0);
    EXPECT_FALSE(s.LostMessageShown());
}

TEST_F(Screenshots, RunningShowsTheDogOnItsWayAndTheCommandJustExecuted)
{
    const Snapshot s = Load("running");
    const Field field = s.ReadField(pictures);
    // The dog may have turned by now, so any heading counts, not just the one facing down.
    const std::vector<Cell> dogs = field.Dogs();
    const std::vector<Cell> bones = field.Showing(BonePicture);
    ASSERT_EQ(dogs.size(), 1u) << field.Describe();
    ASSERT_EQ(bones.size(), 1u) << field.Describe();
    EXPECT_TRUE(field.FlatExcept(RowShade, {dogs[0], bones[0]})) << field.Describe();
    EXPECT_TRUE(s.CommandHasText(1));
    EXPECT_EQ(HighlightedSlots(s), 1) << s.Describe(pictures);
    EXPECT_FALSE(s.CommandHighlighted(SlotCount));
    EXPECT_FALSE(s.LostMessageShown());
}

TEST_F(Screenshots, SolvedShowsTheDogWithItsBoneOnAGreenField)
{
    const Snapshot s = Load("solved");
    const Field field = s.ReadField(pictures);
    const std::vector<Cell> goals = field.Showing(GoalPicture);
    ASSERT_EQ(goals.size(), 1u) << field.Describe();
    // The verdict colours all rows alike, so the shade ignores its row. Dog and bone share one
    // tile, the only one excepted.
    EXPECT_TRUE(field.FlatExcept([](int) { return SuccessColour; }, goals)) << field.Describe();
    // The run goes on through the blank slots after the route, so it ends at slot 16.
    EXPECT_TRUE(s.CommandHighlighted(SlotCount));
    EXPECT_FALSE(s.LostMessageShown());
}

TEST_F(Screenshots, LostShowsOnlyTheBoneOnARedFieldAndTheMessage)
{
    const Snapshot s = Load("lost");
    const Field field = s.ReadField(pictures);
    const std::vector<Cell> bones = field.Showing(BonePicture);
    ASSERT_EQ(bones.size(), 1u) << field.Describe();
    EXPECT_TRUE(field.Dogs().empty()) << field.Describe();
    // Only the bone's tile is excepted, so the tile the dog left must be plain red too.
    EXPECT_TRUE(field.FlatExcept([](int) { return FailureColour; }, bones)) << field.Describe();
    EXPECT_TRUE(s.CommandHighlighted(SlotCount));
    EXPECT_TRUE(s.LostMessageShown());
}

} // namespace
} // namespace e2e

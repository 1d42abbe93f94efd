// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// Checks of the end-to-end harness itself, on screens painted here: that it
// finds the game's window wherever the frame puts it, tells flat tiles from
// pictures, reads the command boxes and the lost message, and that the
// routes it plans really lead the dog to the bone.

#include "RoutePlanner.h"
#include "ScreenReading.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr QPoint Origin{7, 33};

QImage Bitmap(const QString& name)
{
    return QImage(QStringLiteral(KUBRAZ_BITMAPS "/") + name).convertToFormat(QImage::Format_RGB32);
}

// A screen with the game's client area at Origin: background, the 25 tiles
// flat in fill(row), the given pictures on their tiles.
template <class Fill>
QImage PaintScreen(Fill fill, const std::vector<std::pair<Cell, QString>>& pictures)
{
    QImage screen(1024, 768, QImage::Format_RGB32);
    screen.fill(qRgb(78, 118, 168)); // the desktop and the frame
    QPainter painter(&screen);
    painter.fillRect(QRect(Origin, QSize(792, 700)), QColor::fromRgb(BackgroundColour));
    for (int row = 1; row <= BoardSize; ++row) {
        for (int col = 1; col <= BoardSize; ++col) {
            const QRect tile(Origin + TileOrigin(row, col), QSize(TileSize, TileSize));
            painter.fillRect(tile, QColor::fromRgb(OutlineColour));
            painter.fillRect(tile.adjusted(1, 1, -1, -1), QColor::fromRgb(fill(row)));
        }
    }
    for (const auto& [cell, name] : pictures)
        painter.drawImage(Origin + TileOrigin(cell.row, cell.col), Bitmap(name));
    return screen;
}

TEST(ScreenReading, FindsTheFieldAndReadsEveryTile)
{
    const Pictures pictures(QStringLiteral(KUBRAZ_BITMAPS));
    const QImage screen = PaintScreen(RowShade, {{{5, 2}, DogDownPicture}, {{1, 2}, BonePicture}});

    const std::optional<QPoint> origin = FindClientOrigin(screen);
    ASSERT_TRUE(origin.has_value());
    EXPECT_EQ(*origin, Origin);

    const Field field = Snapshot(screen, Origin).ReadField(pictures);
    EXPECT_EQ(field.Showing(DogDownPicture), (std::vector<Cell>{Cell{5, 2}})) << field.Describe();
    EXPECT_EQ(field.Showing(BonePicture), (std::vector<Cell>{Cell{1, 2}})) << field.Describe();
    EXPECT_TRUE(field.FlatExcept(RowShade, {{5, 2}, {1, 2}})) << field.Describe();
    // Without the exceptions the two pictures break the flat field.
    EXPECT_FALSE(field.FlatExcept(RowShade, {{5, 2}})) << field.Describe();
    EXPECT_EQ(field.At(3, 4).look, Tile::Look::Flat);
    EXPECT_EQ(field.At(3, 4).fill, qRgb(140, 140, 140));
}

TEST(ScreenReading, TellsAWholeColouredFieldAndTheGoalApart)
{
    const Pictures pictures(QStringLiteral(KUBRAZ_BITMAPS));
    const QImage screen = PaintScreen([](int) { return SuccessColour; }, {{{2, 4}, GoalPicture}});
    ASSERT_EQ(FindClientOrigin(screen), std::optional<QPoint>(Origin));

    const Field field = Snapshot(screen, Origin).ReadField(pictures);
    EXPECT_EQ(field.Showing(GoalPicture), (std::vector<Cell>{Cell{2, 4}})) << field.Describe();
    EXPECT_TRUE(field.Showing(BonePicture).empty()) << field.Describe();
    EXPECT_TRUE(field.FlatExcept([](int) { return SuccessColour; }, {{2, 4}})) << field.Describe();
    EXPECT_FALSE(field.FlatExcept([](int) { return FailureColour; }, {{2, 4}})) << field.Describe();
}

TEST(ScreenReading, ATileThatIsNeitherFlatNorAPictureReadsAsOther)
{
    const Pictures pictures(QStringLiteral(KUBRAZ_BITMAPS));
    QImage screen = PaintScreen(RowShade, {{{4, 1}, BonePicture}});
    // Half a bone: a picture drawn only in part is no picture.
    QPainter(&screen).fillRect(QRect(Origin + TileOrigin(4, 1), QSize(TileSize, 20)), Qt::white);
    // A grey tile with a stray dot is no flat tile either.
    screen.setPixel(Origin + TileOrigin(2, 2) + QPoint(20, 20), qRgb(0, 0, 0));

    const Field field = Snapshot(screen, Origin).ReadField(pictures);
    EXPECT_EQ(field.At(4, 1).look, Tile::Look::Other) << field.Describe();
    EXPECT_EQ(field.At(2, 2).look, Tile::Look::Other) << field.Describe();
    EXPECT_EQ(field.At(2, 3).look, Tile::Look::Flat) << field.Describe();
}

TEST(ScreenReading, FindsNoFieldOnAScreenWithoutOne)
{
    QImage empty(1024, 768, QImage::Format_RGB32);
    empty.fill(BackgroundColour);
    EXPECT_FALSE(FindClientOrigin(empty).has_value());

    // A single framed square is not a field.
    QImage lone = empty;
    QPainter painter(&lone);
    painter.fillRect(QRect(100, 100, TileSize, TileSize), Qt::black);
    painter.fillRect(QRect(101, 101, TileSize - 2, TileSize - 2), Qt::gray);
    painter.end();
    EXPECT_FALSE(FindClientOrigin(lone).has_value());
}

TEST(ScreenReading, ReadsCommandBoxesAndTheLostMessage)
{
    QImage screen = PaintScreen(RowShade, {});
    QPainter painter(&screen);
    painter.fillRect(CommandBox(3).translated(Origin), Qt::white);
    painter.fillRect(CommandBox(7).translated(Origin), QColor::fromRgb(HighlightColour));
    painter.fillRect(CommandBox(9).translated(Origin), Qt::white);
    painter.fillRect(QRect(CommandTextField(9).topLeft() + Origin + QPoint(2, 3), QSize(30, 1)), Qt::black);
    painter.end();
    const Snapshot snapshot(screen, Origin);
    EXPECT_FALSE(snapshot.CommandHasText(3));
    EXPECT_FALSE(snapshot.CommandHighlighted(3));
    EXPECT_TRUE(snapshot.CommandHighlighted(7));
    EXPECT_TRUE(snapshot.CommandHasText(9));
    EXPECT_FALSE(snapshot.LostMessageShown());

    QPainter(&screen).fillRect(QRect(LostMessageArea.topLeft() + Origin + QPoint(10, 4), QSize(40, 2)), Qt::red);
    EXPECT_TRUE(Snapshot(screen, Origin).LostMessageShown());
}

// Walks a route by the game's rules: left turns go down, right, up, left;
// a step that would leave the field is a fault of the route.
TEST(RoutePlanner, EveryTaskGetsARouteThatEndsOnTheBoneAndFitsTheProgram)
{
    const Cell forward[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}; // down, right, up, left
    for (int dogCol = 1; dogCol <= BoardSize; ++dogCol) {
        for (int boneRow = 1; boneRow < BoardSize; ++boneRow) {
            for (int boneCol = 1; boneCol <= BoardSize; ++boneCol) {
                const Cell dog{BoardSize, dogCol};
                const Cell bone{boneRow, boneCol};
                const std::vector<Command> route = PlanRoute(dog, bone);
                SCOPED_TRACE("dog " + ToString(dog) + ", bone " + ToString(bone));
                EXPECT_LE(route.size(), static_cast<std::size_t>(SlotCount));

                Cell at = dog;
                int heading = 0;
                for (std::size_t i = 0; i < route.size(); ++i) {
                    EXPECT_NE(at, bone) << "reaches the bone before its last command";
                    if (route[i] == Command::TurnLeft) {
                        heading = (heading + 1) % 4;
                        continue;
                    }
                    at.row += forward[heading].row;
                    at.col += forward[heading].col;
                    ASSERT_TRUE(at.row >= 1 && at.row <= BoardSize && at.col >= 1 && at.col <= BoardSize)
                        << "steps off the field with command " << i + 1;
                }
                EXPECT_EQ(at, bone);
            }
        }
    }
}

TEST(RoutePlanner, RefusesATaskTheGameNeverPlaces)
{
    EXPECT_THROW(PlanRoute({4, 1}, {1, 1}), std::invalid_argument);
    EXPECT_THROW(PlanRoute({5, 1}, {5, 3}), std::invalid_argument);
    EXPECT_THROW(PlanRoute({5, 6}, {1, 1}), std::invalid_argument);
}

} // namespace
} // namespace e2e

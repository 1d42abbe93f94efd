// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#include "FieldGrid.h"

#include "Language.h"

#include "TaskState.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

// The cells' texts for screen readers. The grid shows no text of its own.
class FieldModel : public QAbstractTableModel {
public:
    // The grid owns its model: Qt's views never delete the model they show.
    explicit FieldModel(FieldGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : BoardSize; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : BoardSize; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::AccessibleTextRole:
            return QString::fromStdString(grid_->TileText(index.row() + 1, index.column() + 1));
        case Qt::AccessibleDescriptionRole:
            return QString::fromStdString(grid_->ColourSentence());
        default:
            return {};
        }
    }

    // Qt's table numbers its rows and columns; a screen reader would read
    // those numbers as headers beside the cells' own words.
    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void Changed(int firstRow, int firstCol, int lastRow, int lastCol)
    {
        emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
    }

private:
    const FieldGrid* grid_;
};

// Paints nothing but the mark of the current cell while the grid has the
// focus: a yellow frame three pixels wide just inside the tile's black
// outline, seen on every shade, on green and on red.
class FocusMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width of a tile; the cell also holds the gap to the next tile.
    void SetTileSize(int size) { tile_ = size; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        if (!(option.state & QStyle::State_HasFocus) || tile_ <= 0)
            return;
        const int Tile = tile_;
        const QRect tile(option.rect.topLeft(), QSize(Tile, Tile));
        constexpr int Width = 3;
        const QColor yellow(255, 255, 0);
        painter->fillRect(QRect(tile.left() + 1, tile.top() + 1, Tile - 2, Width), yellow);
        painter->fillRect(QRect(tile.left() + 1, tile.bottom() - Width, Tile - 2, Width), yellow);
        painter->fillRect(QRect(tile.left() + 1, tile.top() + 1, Width, Tile - 2), yellow);
        painter->fillRect(QRect(tile.right() - Width, tile.top() + 1, Width, Tile - 2), yellow);
    }

private:
    int tile_ = 0;
};

namespace {

bool IsDog(TileContent content)
{
    return content >= TileContent::DogDown && content <= TileContent::DogLeft;
}

std::string TileName(std::int32_t row, std::int32_t col)
{
    //: A tile of the field as a screen reader names it.
    return Fill(Tr("Field", "řádek %1, sloupec %2"), {std::to_string(row), std::to_string(col)});
}

} // namespace

std::string HeadingWord(std::int32_t heading)
{
    switch (heading) {
    case HeadingRight:
        //: Which way the dog faces, after "hledí" (looks): to the right.
        return Tr("Field", "doprava");
    case HeadingUp:
        return Tr("Field", "nahoru");
    case HeadingLeft:
        return Tr("Field", "doleva");
    default:
        return Tr("Field", "dolů");
    }
}

FieldColour FieldColourOf(TColor colour)
{
    if (colour == SuccessColour)
        return FieldColour::Success;
    if (colour == FailureColour)
        return FieldColour::Failure;
    return FieldColour::Other;
}

FieldGrid::FieldGrid(QWidget* parent, const TTaskState& state)
    : QTableView(parent), state_(state), model_(new FieldModel(this)), mark_(new FocusMarkDelegate(this))
{
    setModel(model_);
    setItemDelegate(mark_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab leaves the field for the command boxes; the arrows move inside.
    setTabKeyNavigation(false);
    // Reached with Tab only: a click on the field goes to the tiles as
    // before and leaves no mark.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    //: What a screen reader calls the field of 5 x 5 tiles.
    setAccessibleName(QString::fromStdString(Tr("Field", "Hrací pole")));
    Publish();
}

// Without the focus the grid draws nothing, yet as a widget that lets the
// tiles show through it would make Qt repaint everything under it, window
// background included, whenever a tile changes: every run tick. Masked
// down to one pixel of the gap between the first tiles it costs nothing;
// the mask changes neither where a screen reader finds it nor its cells.
void FieldGrid::ShrinkToNothing()
{
    setMask(QRegion(tileSize_, tileSize_, 1, 1));
}

void FieldGrid::focusInEvent(QFocusEvent* event)
{
    clearMask();
    // The screen reader is not told of the description's changes while
    // the field has no focus (AccessibleEvents); it learns of the latest
    // now, before the focus arrives and it reads the field.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    QTableView::focusInEvent(event);
}

void FieldGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    ShrinkToNothing();
}

FieldGrid::~FieldGrid() = default;

void FieldGrid::Place(int tileSize, int rowPitch, int colPitch)
{
    tileSize_ = tileSize;
    mark_->SetTileSize(tileSize);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(colPitch);
    verticalHeader()->setDefaultSectionSize(rowPitch);
    setGeometry(colPitch, rowPitch, BoardSize * colPitch, BoardSize * rowPitch);
    ShrinkToNothing();
}

void FieldGrid::ShowPicture(std::int32_t row, std::int32_t col)
{
    if (!OnField(row, col))
        return;
    pictured_[row - 1][col - 1] = true;
    Publish();
    model_->Changed(row - 1, col - 1, row - 1, col - 1);
}

void FieldGrid::PaintAll(FieldColour colour)
{
    for (auto& row : pictured_)
        row.fill(false);
    colour_ = colour;
    Publish();
    model_->Changed(0, 0, BoardSize - 1, BoardSize - 1);
}

TileContent FieldGrid::Content(std::int32_t row, std::int32_t col) const
{
    if (!OnField(row, col) || !pictured_[row - 1][col - 1])
        return TileContent::Empty;
    // The game draws only the dog and the bone: a picture shows the one of
    // them the game state has on the tile, or both when the dog holds it.
    const bool dog = row == state_.DogRow && col == state_.DogCol;
    const bool bone = row == state_.BoneRow && col == state_.BoneCol;
    if (dog && bone)
        return TileContent::DogWithBone;
    if (dog) {
        // A heading outside the four is drawn as the dog looking down.
        const std::int32_t heading =
            state_.Heading >= HeadingDown && state_.Heading <= HeadingLeft ? state_.Heading : HeadingDown;
        return static_cast<TileContent>(static_cast<int>(TileContent::DogDown) + heading);
    }
    return bone ? TileContent::Bone : TileContent::Other;
}

std::string FieldGrid::TaskSentence() const
{
    std::string dog = awayDog_ ? awayDog_() : Tr("Narration", "Pes není na poli.");
    std::string bone;
    for (std::int32_t row = 1; row <= BoardSize; ++row)
        for (std::int32_t col = 1; col <= BoardSize; ++col) {
            const TileContent content = Content(row, col);
            if (IsDog(content))
                //: Where the dog is: %1 its tile ("řádek 5, sloupec 3"), %2 which way it faces.
                dog = Fill(Tr("Field", "Pes: %1, hledí %2."),
                           {TileName(row, col),
                            HeadingWord(static_cast<int>(content) - static_cast<int>(TileContent::DogDown))});
            else if (content == TileContent::DogWithBone)
                //: The dog on the bone's tile: %1 the tile.
                dog = Fill(Tr("Field", "Pes drží kost: %1."), {TileName(row, col)});
            else if (content == TileContent::Bone)
                //: Where the bone is: %1 its tile.
                bone = " " + Fill(Tr("Field", "Kost: %1."), {TileName(row, col)});
        }
    const std::string colour = ColourSentence();
    return dog + bone + (colour.empty() ? "" : " " + colour);
}

std::string FieldGrid::TileText(std::int32_t row, std::int32_t col) const
{
    std::string what;
    switch (Content(row, col)) {
    case TileContent::Empty:
        //: A tile's content, after its name: empty (neuter, as "políčko").
        what = Tr("Field", "prázdné");
        break;
    case TileContent::Bone:
        what = Tr("Field", "kost");
        break;
    case TileContent::DogWithBone:
        what = Tr("Field", "pes drží kost");
        break;
    case TileContent::Other:
        what = Tr("Field", "neznámý obrázek");
        break;
    default:
        //: A tile with the dog: %1 which way it faces.
        what = Fill(Tr("Field", "pes, hledí %1"),
                    {HeadingWord(static_cast<int>(Content(row, col)) - static_cast<int>(TileContent::DogDown))});
        break;
    }
    return TileName(row, col) + ": " + what;
}

std::string FieldGrid::ColourSentence() const
{
    switch (colour_) {
    case FieldColour::Success:
        return Tr("Field", "Pole je zelené: pes našel kost.");
    case FieldColour::Failure:
        return Tr("Field", "Pole je červené: pes kost nenašel.");
    default:
        return {};
    }
}

void FieldGrid::Publish()
{
    // Only the texts change; the current cell stays where the pupil left
    // it, since moving it without the focus would make a screen reader
    // think the focus had moved.
    const QString description = QString::fromStdString(TaskSentence());
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

/*
 * Places the active children in equal cells, row by row, and reports the size the whole grid would
 * take. Both jobs count the children through layoutChildren() and derive the columns from the
 * constraint; rows follow by rounding up. The layout pass asks for the size before it places, so
 * the two may see different widths of the object.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/UiFields.h"

namespace engine {

// In the order of the enumerators, starting at value 0.
inline constexpr std::array<std::string_view, 3> kGridConstraintNames { "Flexible",
                                                                        "FixedColumnCount",
                                                                        "FixedRowCount" };
template <>
struct FieldCodec<GridConstraint> : NamedEnumCodec<GridConstraint, kGridConstraintNames> {};

namespace {

// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A divisor of zero or less gives 0
// instead of a division by zero.
int ceilDiv(int a, int b) {
  return b <= 0 ? 0 : (a + b - 1) / b;
}

// There is one gap fewer than cells: 3 cells of 100 with gaps of 10 span 320. No cells span 0, not
// minus one gap.
float span(int cells, float cell, float gap) {
  return cells <= 0 ? 0 : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
}

}  // namespace

void GridLayoutGroup::registerType() {
  auto type = ComponentRegistry::add<GridLayoutGroup>("GridLayoutGroup");
  addLayoutGroupFields(type.type());
  type.field("cellSize", &GridLayoutGroup::m_cellSize)
      .field("spacing", &GridLayoutGroup::m_spacing)
      .field("constraint", &GridLayoutGroup::m_constraint)
      .field("constraintCount", &GridLayoutGroup::m_constraintCount);
}

int GridLayoutGroup::columnCount(int count) const {
  const int fixed = std::max(1, m_constraintCount);
  switch (m_constraint) {
    case GridConstraint::FixedColumnCount:
      return fixed;
    case GridConstraint::FixedRowCount:
      return std::max(1, ceilDiv(count, fixed));
    case GridConstraint::Flexible:
      break;
  }
  const float inner = (object() ? object()->width() : 0) - padding().horizontal();
  const float step = m_cellSize.x + m_spacing.x;
  // Negative spacing can cancel out the cell size; everything then goes in one row.
  if (step <= 0) return std::max(1, count);
  // The last column needs no gap after it, so one gap is added before dividing: an inner width of
  // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The tiny extra keeps rounding from
  // losing a column that fits exactly.
  return std::max(1, static_cast<int>(std::floor((inner + m_spacing.x + 1e-3f) / step)));
}

int GridLayoutGroup::rowCount(int count) const {
  if (m_constraint == GridConstraint::FixedRowCount) return std::max(1, m_constraintCount);
  return ceilDiv(count, columnCount(count));
}

Vec2 GridLayoutGroup::calculatePreferredSize() const {
  const int n = static_cast<int>(layoutChildren().size());
  int cols = columnCount(n);
  // The preferred width must not depend on the current one: 7 children ask for 3 columns however
  // wide the group is.
  if (m_constraint == GridConstraint::Flexible)
    cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
  // The height does follow the current width: if 4 columns fit, those 7 children ask for 2 rows.
  const int rows =
      m_constraint == GridConstraint::Flexible ? ceilDiv(n, columnCount(n)) : rowCount(n);
  const Padding p = padding();
  return { p.horizontal() + span(cols, m_cellSize.x, m_spacing.x),
           p.vertical() + span(rows, m_cellSize.y, m_spacing.y) };
}

void GridLayoutGroup::placeChildren() {
  const Object* self = object();
  if (!self) return;
  const std::vector<Object*>& children = layoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  // Filled row by row, so the column count decides every position.
  const int cols = std::max(1, m_constraint == GridConstraint::FixedRowCount
                                   ? ceilDiv(n, std::max(1, m_constraintCount))
                                   : columnCount(n));
  // With fewer children than columns, only the occupied cells are aligned: 2 children in 5 columns
  // are centred as a block 2 wide.
  const int usedCols = std::min(cols, n);
  const int usedRows = ceilDiv(n, cols);
  const Padding p = padding();
  const float innerW = self->width() - p.horizontal();
  const float innerH = self->height() - p.vertical();
  const float x0 = p.left + (innerW - span(usedCols, m_cellSize.x, m_spacing.x)) *
                                horizontalFraction(childAlignment());
  const float y0 = p.top + (innerH - span(usedRows, m_cellSize.y, m_spacing.y)) *
                               verticalFraction(childAlignment());
  for (int i = 0; i < n; ++i) {
    const int col = i % cols, row = i / cols;
    placeChild(*children[static_cast<std::size_t>(i)],
               x0 + static_cast<float>(col) * (m_cellSize.x + m_spacing.x),
               y0 + static_cast<float>(row) * (m_cellSize.y + m_spacing.y), m_cellSize);
  }
}

}  // namespace engine

#pragma once
// Children in a grid of equal cells, filled row by row from the top-left.
// The group sets every child to the cell size. Columns: a fixed count, or
// rows fixed and columns as needed, or (flexible) as many as fit the
// width. The occupied block is aligned inside the padding as the child
// alignment says. The preferred size is that of the whole grid; a flexible
// grid prefers the width of ceil(sqrt(n)) columns.

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
  static void registerType();

  Vec2 cellSize() const { return m_cellSize; }
  void setCellSize(Vec2 s) {
    m_cellSize = s;
    Object::layoutChanged(object());
  }
  Vec2 spacing() const { return m_spacing; }
  void setSpacing(Vec2 s) {
    m_spacing = s;
    Object::layoutChanged(object());
  }
  GridConstraint constraint() const { return m_constraint; }
  void setConstraint(GridConstraint c) {
    m_constraint = c;
    Object::layoutChanged(object());
  }
  int constraintCount() const { return m_constraintCount; }
  // At least 1.
  void setConstraintCount(int n) {
    m_constraintCount = n < 1 ? 1 : n;
    Object::layoutChanged(object());
  }

  // Columns and rows for `count` children at the current width.
  int columnCount(int count) const;
  int rowCount(int count) const;

  Vec2 calculatePreferredSize() const override;

protected:
  void placeChildren() override;

private:
  Vec2 m_cellSize { 100, 100 };
  Vec2 m_spacing;
  GridConstraint m_constraint { GridConstraint::Flexible };
  int m_constraintCount { 2 };
};

}  // namespace engine

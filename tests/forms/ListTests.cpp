/*
 * Tests TList<int>, an ordered list of item pointers: adding, inserting, finding and removing by
 * position or by item, and the EListError raised for any index outside the list's items.
 */
#include <gtest/gtest.h>

#include "platform/forms/Exceptions.h"
#include "platform/forms/List.h"

using namespace appbar::forms;

namespace {
TEST(List, KeepsItemsInOrderAndReportsIndexes) {
  int a = 0, b = 0, c = 0, d = 0;
  TList<int> list;
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&c), 1);
  list.Insert(1, &b);
  list.Insert(3, &d);  // at Count: appends
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0], &a);
  EXPECT_EQ(list.Items(1), &b);
  EXPECT_EQ(list[3], &d);
  EXPECT_EQ(list.IndexOf(&c), 2);

  // Remove returns the index the item had, and -1 when it is not in the list.
  EXPECT_EQ(list.Remove(&b), 1);
  EXPECT_EQ(list.Remove(&b), -1);
  EXPECT_EQ(list.IndexOf(&b), -1);
  list.Delete(0);
  EXPECT_EQ(list.First(), &c);
  EXPECT_EQ(list.Last(), &d);

  list.Add(&c);  // duplicates are kept; Remove takes the first
  EXPECT_EQ(list.Remove(&c), 0);
  EXPECT_EQ(list.IndexOf(&c), 1);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(List, RefusesIndexesOutsideItsItems) {
  int item = 0;
  TList<int> list;
  list.Add(&item);
  EXPECT_THROW(list.Items(1), EListError);
  EXPECT_THROW(list[-1], EListError);
  EXPECT_THROW(list.Delete(1), EListError);
  EXPECT_THROW(list.Insert(2, &item), EListError);
  EXPECT_THROW(list.SetItems(1, &item), EListError);
  list.Clear();
  EXPECT_THROW(list.First(), EListError);
  try {
    list.Delete(5);
  } catch (const EListError& error) {
    // The message carries the rejected index.
    EXPECT_EQ(error.Message(), "List index out of bounds (5)");
  }
}
}  // namespace

/*
 * Pins down how a configured number is resolved: a literal or table value is the base, collected
 * table changes adjust it, and runtime values stored on the blackboard under a key adjust it
 * again. Owner supplies the table and the board, and the board shares the owner's collected
 * changes, so a change collected later shows in the next read. The expected numbers fix the order
 * of arithmetic and the rounding, which differ between float, int and id values.
 */
#include <gtest/gtest.h>

#include "gamedata/TableRow.h"

#include "hull/gamedata/configvalue/BlackBoard.h"

namespace hull {
namespace {

using test::TableRow;

// An owner with a table and collected changes: flat and percent sums per index.
struct Owner : IGetExcelValue {
  ChangeExcelValueConfigDic table;
  Ref<ChangeExcelValueConfigCollects> collects = MakeRef<ChangeExcelValueConfigCollects>();
  // Built from collects, so it must stay declared after it: members are initialized in declaration
  // order.
  Ref<BlackBoard> board = MakeRef<BlackBoard>(collects);
  bool hasTable = true;

  void Table(std::int32_t index, float value) { table[index] = MakeRef<TableRow>(index, 0, value); }
  void Collect(std::int32_t index, float flat, float percent) {
    auto& collect = (*collects)[index];
    // The map yields a null Ref for a new index, so the first call puts in an entry with zero sums
    // before adding to it.
    if (!collect) collect = MakeRef<ChangeExcelValueConfigCollect>(TableRow(index, 0, 0));
    collect->CollectValue(TableRow(index, 0, flat));
    collect->CollectValue(TableRow(index, 1, percent));
  }
  const ChangeExcelValueConfigDic* GetConfig() override { return hasTable ? &table : nullptr; }
  Ref<BlackBoard> GetBlackBoard() override { return board; }
};

TEST(BlackBoardTest, TableLookupsFollowTheirFormulas) {
  Owner owner;
  owner.Table(1, 10);
  owner.Collect(1, 2, 0.5F);
  owner.Collect(2, 3, 0);
  owner.Table(3, 2.5F);
  owner.Table(4, 3.5F);
  owner.Table(5, 10);
  owner.Collect(5, 1, 0.25F);
  owner.Table(6, 7.6F);
  owner.Collect(6, 100, 1);
  owner.Table(7, -2.5F);
  // The percentage applies to the table value alone: 10 + 2 + 0.5 × 10 = 17, not 12 × 1.5 = 18.
  EXPECT_FLOAT_EQ(ConfigValueHelper::GetFloatExcelValue(&owner.table, 1, owner.collects.get()), 17);
  // Index 2 has no table row, so the base is 0 and just the flat 3 remains.
  EXPECT_FLOAT_EQ(ConfigValueHelper::GetFloatExcelValue(&owner.table, 2, owner.collects.get()), 3);
  EXPECT_FLOAT_EQ(ConfigValueHelper::GetFloatExcelValue(nullptr, 1, nullptr), 0);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  EXPECT_EQ(ConfigValueHelper::GetIntExcelValue(&owner.table, 3, owner.collects.get()), 2);
  EXPECT_EQ(ConfigValueHelper::GetIntExcelValue(&owner.table, 4, owner.collects.get()), 4);
  EXPECT_EQ(ConfigValueHelper::GetIntExcelValue(&owner.table, 7, nullptr), -2);
  // The sum is 10 + 1 + 2.5, yet the result is 13, not the 14 that rounding 13.5 to even would
  // give.
  EXPECT_EQ(ConfigValueHelper::GetIntExcelValue(&owner.table, 5, owner.collects.get()), 13);

  BBConfigValueId id;
  id.IsExcelValue = true;
  id.ExcelValueIndex = 6;
  EXPECT_EQ(owner.board->GetValue(id, &owner), 8);  // ids take no changes
  BBConfigValueInt number;
  number.IsExcelValue = true;
  number.ExcelValueIndex = 6;
  EXPECT_EQ(owner.board->GetValue(number, &owner), 116);  // (100 + 8) + 1 × 8
  owner.Table(8, 3e9F);
  // 3e9 is beyond the int32 maximum of 2147483647, and the read throws instead of wrapping.
  number.ExcelValueIndex = 8;
  EXPECT_THROW(owner.board->GetValue(number, &owner), OverflowError);
}

TEST(BlackBoardTest, RuntimeValuesChangeTheBase) {
  Owner owner;
  BlackBoard& board = *owner.board;
  const Type& floatType = Type::Of<BBValueFloat>();
  const Type& intType = Type::Of<BBValueInt>();
  board.ChangeBBValue(floatType, 1, 1.0F, true);
  board.ChangeBBValuePro(floatType, 1, 0.2F, true);
  board.ChangeBBValue(intType, 2, 5, true);
  board.ChangeBBValuePro(intType, 2, 0.5F, false);
  // The descriptor is taken by value, so each read starts from a fresh one whose literal is the
  // base.
  auto read = [&](auto descriptor, std::int32_t key, auto base) {
    descriptor.IsUseBBValue = true;
    descriptor.ValueKey = key;
    descriptor.Value = base;
    return board.GetValue(descriptor, &owner);
  };
  // Float percentages are taken of the base alone: 10 + 1 + 0.2 × 10 = 13.
  EXPECT_FLOAT_EQ(read(BBConfigValueFloat(), 1, 10.0F), 13);
  // Int percentages also cover the flat change, and the fraction is dropped: (10 + 5) × 0.5 = 7.5
  // reads as 7, and (-10 + 5) × 0.5 = -2.5 as -2.
  EXPECT_EQ(read(BBConfigValueInt(), 2, 10), 7);
  EXPECT_EQ(read(BBConfigValueInt(), 2, -10), -2);

  const Type& idType = Type::Of<BBValueId>();
  board.ChangeBBValue(idType, 3, 4, true);
  // Ids replace the base instead of adding to it. The latest one wins, and taking it away uncovers
  // the one before, then the base.
  board.ChangeBBValue(idType, 3, 9, true);
  EXPECT_EQ(read(BBConfigValueId(), 3, 1), 9);
  board.ChangeBBValue(idType, 3, 9, false);
  EXPECT_EQ(read(BBConfigValueId(), 3, 1), 4);
  board.ChangeBBValue(idType, 3, 4, false);
  EXPECT_EQ(read(BBConfigValueId(), 3, 1), 1);

  const Type& textType = Type::Of<BBValueString>();
  board.ChangeBBValue(textType, 4, std::string("boss"), true);
  EXPECT_EQ(read(BBConfigValueString(), 4, std::string("base")), "boss");
  // Taking a text back does not compare it with the one that was set, so a different string still
  // restores the base.
  board.ChangeBBValue(textType, 4, std::string("ignored"), false);
  EXPECT_EQ(read(BBConfigValueString(), 4, std::string("base")), "base");

  // A key never changed: the first read makes the value and gives the base back.
  EXPECT_EQ(read(BBConfigValueIntList(), 5, std::vector<std::int32_t>{7}), std::vector<std::int32_t>{});
  board.ChangeBBValue(Type::Of<BBValueIntList>(), 5, std::vector<std::int32_t>{1, 2, 1}, true);
  // Removal takes out one match, the first: {1, 2, 1} becomes {2, 1}.
  board.ChangeBBValue(Type::Of<BBValueIntList>(), 5, std::vector<std::int32_t>{1}, false);
  EXPECT_EQ(read(BBConfigValueIntList(), 5, std::vector<std::int32_t>{}), (std::vector<std::int32_t>{2, 1}));
  EXPECT_FLOAT_EQ(read(BBConfigValueFloat(), 6, 2.5F), 2.5F);
}

TEST(BlackBoardTest, KindsAreCheckedAndClonesAreIndependent) {
  Owner owner;
  BlackBoard& board = *owner.board;
  board.ChangeBBValue(Type::Of<BBValueFloat>(), 1, 1.0F, true);
  // Key 1 already holds a float value, and a key cannot change its kind.
  EXPECT_THROW(board.ChangeBBValue(Type::Of<BBValueInt>(), 1, 1, true), CastError);
  BBChangeDataString record;
  EXPECT_THROW(board.ChangeBBValue(record.ValueType(), 2, record.ChangeValue, true), CastError);
  // BBConfigValueFloat describes how to read a value; it is not a kind the board can store.
  EXPECT_THROW(board.ChangeBBValue(Type::Of<BBConfigValueFloat>(), 3, 1.0F, true), CastError);
  board.ChangeBBValuePro(Type::Of<BBValueId>(), 4, 0.5F, true);  // no percentage: nothing happens

  owner.Table(9, 10);
  BBConfigValueFloat value;
  value.IsExcelValue = true;
  value.ExcelValueIndex = 9;
  value.IsUseBBValue = true;
  value.ValueKey = 1;
  // The clone copies the runtime values but shares the collected changes, which is why the two
  // reads below differ by just the clone's own 5.
  auto clone = board.Clone();
  clone->ChangeBBValue(Type::Of<BBValueFloat>(), 1, 5.0F, true);
  owner.Collect(9, 1, 0);  // a collected change shows in both
  // Table 10, collected 1 and runtime 1 make 12; the clone's runtime part is 1 + 5, which makes
  // 17.
  EXPECT_FLOAT_EQ(board.GetValue(value, &owner), 12);
  EXPECT_FLOAT_EQ(clone->GetValue(value, &owner), 17);
}

TEST(BlackBoardTest, EntryPointsFallBackToTheLiteral) {
  Owner owner;
  owner.Table(1, 50);
  BBConfigValueFloat value(4.0F);
  value.IsExcelValue = true;
  value.ExcelValueIndex = 1;
  EXPECT_FLOAT_EQ(BlackBoardValueHelper::GetBlackBoardVaule(&owner, value), 50);
  // Without a board the table is not consulted either, although the descriptor asks for it.
  owner.board = nullptr;
  EXPECT_FLOAT_EQ(BlackBoardValueHelper::GetBlackBoardVaule(&owner, value), 4);
  int calls = 0;
  Delegate<float()> base = [&] {
    ++calls;
    return 9.0F;
  };
  EXPECT_FLOAT_EQ(BlackBoardValueHelper::GetBlackBoardVaule<float>(&owner, value, base), 9);
  owner.board = MakeRef<BlackBoard>(owner.collects);
  // A supplied base takes the place of the table's 50 even when the board exists, and it is called
  // once per read.
  EXPECT_FLOAT_EQ(BlackBoardValueHelper::GetBlackBoardVaule<float>(&owner, value, base), 9);
  EXPECT_EQ(calls, 2);
  EXPECT_THROW(BlackBoardValueHelper::GetBlackBoardVaule(nullptr, value), NullError);
}

}  // namespace
}  // namespace hull

/*
 * Follows properties from configuration to battle values: a group tree decides which percentages
 * reach which flat amounts, collections pour the result into the bases of a property set, and
 * runtime changes then move maximum and current values and notify handlers. Tests that need the
 * tree or the pool call Start first, since both belong to the shared PropertyServices. The later
 * tests cover recycling, the serialized byte layout and the names of exported tables.
 */
#include <gtest/gtest.h>

#include "gamedata/TableRow.h"

#include "gamedata/GameDataFixture.h"
#include "hull/data/stream/StreamBuffer.h"
#include "hull/gamedata/export/ExcelExport.h"
#include "hull/gamedata/property/PropertyCollect.h"
#include "hull/gamedata/property/PropertyServices.h"

namespace hull::test {
namespace {

constexpr std::int32_t kAttack = PropertyIds::AttackPower;
constexpr std::int32_t kHealth = PropertyIds::Health;

// A three-level tree: everything (100000), the base groups (110000) with one below them (111000),
// and a sibling (120000).
constexpr const char* kTree = R"({"GroupConfig": {"GroupIds": 100000, "ChildGroups": [
    {"GroupIds": 110000, "ChildGroups": [{"GroupIds": 111000}]}, {"GroupIds": 120000}]}})";

// Runs each test against a group tree published as a configuration asset, which a test may replace
// with its own JSON.
class PropertyTest : public GameDataFixture {
 protected:
  void Start(const char* tree = kTree) {
    Publish({{"GameInfoConfig", "{}"}, {"PropertyGroupConfigs", tree}});
    // Comes after Publish has loaded the configuration, because the inclusion lists are built from
    // the published tree.
    PropertyServices::Instance()->Init();
  }
  std::vector<std::int32_t> Includes(std::int32_t group) {
    std::vector<std::int32_t> list;
    // A known group without children still succeeds with an empty list, so a failure here means
    // the group is unknown.
    EXPECT_TRUE(PropertyServices::Instance()->GetIncludes(group, list)) << group;
    return list;
  }
};

TEST(PropertyGroupInfoTest, DigitsAndInclusion) {
  // A number is split into its decimal digits, highest first, and a single digit gets a leading 0.
  EXPECT_EQ(PropertyGroupInfo(7).Types, (std::vector<std::int32_t>{0, 7}));
  EXPECT_EQ(PropertyGroupInfo(10).Types, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(PropertyGroupInfo(123456).Types, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  struct Case {
    std::int32_t self, other, result;
  };
  // The result is 1 when the other group covers this one, 2 when this one covers the other and 0
  // when neither does. A zero digit stands for everything below it, so 110000 is covered by itself
  // while 111111 is not. Numbers of different length are never related: 11 against 1100 gives 0.
  for (const Case& c : {Case{110000, 100000, 1}, Case{100000, 110000, 2}, Case{110000, 120000, 0},
                        Case{111111, 111111, 0}, Case{110000, 110000, 1}, Case{11, 1100, 0}, Case{11, 110, 0}}) {
    EXPECT_EQ(PropertyGroupInfo(c.self).IsInclude(PropertyGroupInfo(c.other)), c.result) << c.self << " " << c.other;
  }
}

TEST_F(PropertyTest, TheTreeRecordsEachInclusionOnce) {
  Start();
  // Inclusion reaches through all levels, in depth-first order: 111000 comes right after its
  // parent and before 120000. The group itself is not listed.
  EXPECT_EQ(Includes(100000), (std::vector<std::int32_t>{110000, 111000, 120000}));
  EXPECT_EQ(Includes(110000), (std::vector<std::int32_t>{111000}));
  EXPECT_EQ(Includes(120000), std::vector<std::int32_t>{});
  // The containing group comes first; the reverse order and an unknown group both give false.
  EXPECT_TRUE(PropertyServices::Instance()->IsInclude(110000, 111000));
  EXPECT_FALSE(PropertyServices::Instance()->IsInclude(111000, 110000));
  EXPECT_FALSE(PropertyServices::Instance()->IsInclude(999999, 111000));
}

TEST_F(PropertyTest, AGroupTwiceInTheTreeCountsItsPercentagesOnce) {
  Start(R"({"GroupConfig": {"GroupIds": 100000, "ChildGroups": [{"GroupIds": 110000}, {"GroupIds": 110000}]}})");
  EXPECT_EQ(Includes(100000), (std::vector<std::int32_t>{110000}));
  PropertyColloctGroup collection;
  collection.CollectProperty(110000, kAttack, PropertyValueType::Add, 10);
  collection.CollectProperty(100000, kAttack, PropertyValueType::AddPro, 0.5F);
  // 10 × (1 + 0.5) = 15. Recording 110000 twice under its parent would apply the 0.5 twice and
  // give 20.
  EXPECT_FLOAT_EQ(collection.CountCollectProperty()->GetProperty(kAttack, false)->Base.Value(), 15);
}

TEST_F(PropertyTest, CollectionsPourFlatTimesOnePlusPercentIntoTheBases) {
  Start();
  PropertyColloctGroup collection;
  collection.CollectProperty(110000, kAttack, PropertyValueType::Add, 10);
  collection.CollectProperty(110000, kAttack, PropertyValueType::AddPro, 0.5F);
  EXPECT_FLOAT_EQ(collection.CountCollectProperty()->GetProperty(kAttack, false)->Base.Value(), 15);

  // A percentage given to 100000 reaches the groups it includes; a flat amount stays in its group.
  PropertyColloctGroup tree;
  tree.CollectProperty(110000, kAttack, PropertyValueType::Add, 10);
  tree.CollectProperty(100000, kAttack, PropertyValueType::AddPro, 0.2F);
  tree.CollectProperty(100000, kAttack, PropertyValueType::Add, 5);
  tree.CollectProperty(111000, kHealth, PropertyValueType::AddPro, 1);  // no flat value: adds 0
  auto all = tree.CountCollectProperty();
  // The 0.2 given to 100000 also applies to that group's own flat amount: 10 × 1.2 = 12 plus 5 ×
  // 1.2 = 6.
  EXPECT_FLOAT_EQ(all->GetProperty(kAttack, false)->Base.Value(), 12 + 6);
  EXPECT_FLOAT_EQ(all->GetProperty(kHealth, false)->Base.Value(), 0);
  tree.CollectProperty(111000, kAttack, PropertyValueType::Add, 1);
  // Leaving 100000 out drops its flat 5 but not its percentage, which still raises the 10 to 12
  // and the 1 to 1.2.
  auto base = tree.CountCollectPropertyByGroup(110000);  // 110000 and 111000, not 100000
  EXPECT_FLOAT_EQ(base->GetProperty(kAttack, false)->Base.Value(), 12 + 1.2F);

  // Counting twice doubles the bases, unless they are reset first.
  tree.CountCollectProperty(all, false);
  // The set still holds 18 from the first count, and the new total of 19.2 goes on top; the reset
  // below leaves just 19.2.
  EXPECT_FLOAT_EQ(all->GetProperty(kAttack, false)->Base.Value(), 18 + (18 + 1.2F));
  tree.CountCollectProperty(all, true);
  EXPECT_FLOAT_EQ(all->GetProperty(kAttack, false)->Base.Value(), 18 + 1.2F);

  // Merging into itself adds each contribution once more.
  collection.AddBuff(4);
  collection.CollectProperty(collection);
  // Flat and percentage both double, so 15 becomes (10 + 10) × (1 + 0.5 + 0.5) = 40, not 30.
  EXPECT_FLOAT_EQ(collection.CountCollectProperty()->GetProperty(kAttack, false)->Base.Value(), 20 * 2);
  EXPECT_EQ(collection.Buffers(), (std::vector<std::int32_t>{4, 4}));

  // Removal takes no group and drops the property altogether, so the next count has no entry for
  // it rather than one of 0.
  collection.RemoveProperty(kAttack);
  EXPECT_FALSE(collection.CountCollectProperty()->Contains(kAttack));
}

TEST_F(PropertyTest, PropertiesCountTheirMaximumAndTellTheirHandlers) {
  Start();
  auto set = MakeRef<PropertyData>();
  auto attack = set->GetProperty(kAttack, true);  // a battle set doesn't start it
  attack->CollectProperty(100);
  // These changes come before StartUse and are kept, so they count towards the maximum computed
  // there.
  attack->ChangePropertyRuntime(PropertyValueType::AddPro, 0.2F, false);
  attack->ChangePropertyRuntime(PropertyValueType::Add, 5, false);
  attack->StartUse(PropertyUnitType::Battle);
  // The percentage applies to the base and the flat runtime amount is added after it: 100 × 1.2 +
  // 5 = 125, not 105 × 1.2 = 126. InitValue stays at the base without runtime changes.
  EXPECT_FLOAT_EQ(attack->MaxValue.Value(), 125);
  EXPECT_FLOAT_EQ(attack->CurValue.Value(), 125);
  EXPECT_FLOAT_EQ(attack->InitValue, 100);

  auto health = set->GetProperty(kHealth, false);
  health->CollectProperty(100);
  health->StartUse(PropertyUnitType::Battle);
  health->ChangeCur(-40);
  int told = 0;
  PropertyChange handler = [&](const Ref<PropertyBase>&) { ++told; };
  set->RegisterPropertyChange(kHealth, handler);
  // With true, the current value gains as much as the maximum: the maximum goes from 100 to 110
  // and the current value from 60 to 70, not to the 66 that keeping the ratio would give.
  set->ChangePropertyRuntime(kHealth, PropertyValueType::AddPro, 0.1F, true);
  EXPECT_FLOAT_EQ(health->MaxValue.Value(), 110);
  EXPECT_FLOAT_EQ(health->CurValue.Value(), 70);
  EXPECT_EQ(told, 1);
  // With false, just the maximum moves. Percentages add up instead of compounding, so it is 100 ×
  // 1.2 = 120, not 121. The handler is told all the same, which makes two calls.
  set->ChangePropertyRuntime(kHealth, PropertyValueType::AddPro, 0.1F, false);
  EXPECT_FLOAT_EQ(health->MaxValue.Value(), 120);
  EXPECT_FLOAT_EQ(health->CurValue.Value(), 70);
  EXPECT_FLOAT_EQ(health->GetPro(), 70.0F / 120);
  // The ratio is taken against the initial 100, not the present maximum of 120.
  EXPECT_FLOAT_EQ(health->GetInitPro(), 0.7F);
  set->UnRegisterPropertyChange(kHealth, handler);
  health->ChangeCur(1);
  EXPECT_EQ(told, 2) << "the handler was removed";

  PropertyBase fresh(1);
  // Both ratios have a fixed answer while the maximum and initial value are still 0: 0 for the
  // first and 1 for the second.
  EXPECT_EQ(fresh.GetPro(), 0);
  EXPECT_EQ(fresh.GetInitPro(), 1);

  // A shown unit starts a property on its first runtime change.
  auto shown = MakeRef<PropertyData>();
  shown->Init(PropertyUnitType::Show);
  shown->ChangePropertyRuntime(PropertyIds::Armor, PropertyValueType::Add, 30, true);
  EXPECT_FLOAT_EQ(shown->GetProperty(PropertyIds::Armor, false)->CurValue.Value(), 30);
}

TEST_F(PropertyTest, AHandlerMayRecycleTheSetThatTellsIt) {
  Start();
  auto set = MakeRef<PropertyData>();
  set->GetProperty(kAttack, false)->CollectProperty(50);
  set->Init(PropertyUnitType::Battle);
  Ref<PropertyBase> seen;
  // The property reference is copied out before the set is recycled, so the object can still be
  // inspected afterwards. The handler captures the set by reference, so the set must outlive the
  // change that calls it.
  set->RegisterPropertyChange(kAttack, [&](const Ref<PropertyBase>& property) {
    seen = property;
    set->Recycle();
  });
  set->ChangePropertyRuntime(kAttack, PropertyValueType::Add, 1, true);
  ASSERT_TRUE(seen);
  EXPECT_EQ(set->Count(), 0u);
  EXPECT_FALSE(seen->OnChangeAct) << "the pooled property forgot the set";
  // The pool hands it out again holding nothing.
  auto reused = PropertyServices::Instance()->GetPropertyBase(kHealth);
  // Recycling returns the property to the pool even though the test still holds a reference, so
  // the pool hands out the very same object under a new type. A reference kept past Recycle
  // therefore no longer speaks for the old property.
  EXPECT_EQ(reused, seen);
  EXPECT_EQ(reused->PropertyType, kHealth);
  EXPECT_EQ(reused->Base.Value(), 0);
  EXPECT_EQ(reused->MaxValue.Value(), 0);

  // The source set dies when the lambda returns, so what is read from the clone below must be its
  // own.
  auto clone = [&] {
    auto source = MakeRef<PropertyData>();
    source->GetProperty(kAttack, false)->CollectProperty(10);
    source->Init(PropertyUnitType::Battle);
    return source->Clone();
  }();
  auto cloned = clone->GetProperty(kAttack, false);
  EXPECT_FLOAT_EQ(cloned->MaxValue.Value(), 10);
  // The clone carries the computed maximum but not the base it came from.
  EXPECT_FLOAT_EQ(cloned->Base.Value(), 0);
  EXPECT_EQ(clone->UnitType(), PropertyUnitType::Battle);
}

TEST_F(PropertyTest, RecordsAndCellsHaveTheirExactBytes) {
  auto bytesOf = [](const std::function<void(StreamBuffer&)>& write) {
    StreamBuffer buffer(64);
    write(buffer);
    auto bytes = buffer.ToArray();
    std::vector<int> ints;
    for (std::byte b : bytes) ints.push_back(std::to_integer<int>(b));
    return ints;
  };
  ChangeProperty change;
  change.PropertyType = 10001;
  change.ValueChangeType = PropertyValueType::AddPro;
  // Each field is a four-byte integer with the highest byte first: 10001 is 0x2711, followed by 1
  // for AddPro.
  EXPECT_EQ(bytesOf([&](StreamBuffer& b) { change.Serialize(b); }), (std::vector<int>{0, 0, 0x27, 0x11, 0, 0, 0, 1}));
  StreamBuffer back(64);
  change.Serialize(back);
  // Writing left the position at the end, so it is moved back before reading.
  back.SetPosition(0);
  ChangeProperty read;
  read.DeSerialize(back);
  EXPECT_EQ(read.PropertyType, 10001);
  EXPECT_EQ(read.ValueChangeType, PropertyValueType::AddPro);
  read.DeSerialize(back);  // past the end: zeros
  EXPECT_EQ(read.PropertyType, 0);

  // Three integers and then a float, highest byte first; 0.5 is 0x3F000000.
  const std::vector<int> cell{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0x3F, 0, 0, 0};
  EXPECT_EQ(bytesOf([](StreamBuffer& b) { ChangePropertyBase::WriteExcelValue(b, "1_2_3_0.5"); }), cell);
  // A cell with too few parts is written as a single -1 instead of a full record.
  EXPECT_EQ(bytesOf([](StreamBuffer& b) { ChangePropertyBase::WriteExcelValue(b, "1_2"); }),
            (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytesOf([](StreamBuffer& b) { ChangePropertyBase::WriteExcelValueArr(b, ""); }), (std::vector<int>{0, 0}));
  // An array begins with a two-byte count, here 2, and the malformed part "7" still takes its
  // place as -1.
  std::vector<int> list{0, 2};
  list.insert(list.end(), cell.begin(), cell.end());
  list.insert(list.end(), {0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(bytesOf([](StreamBuffer& b) { ChangePropertyBase::WriteExcelValueArr(b, "1_2_3_0.5|7"); }), list);
  EXPECT_EQ(bytesOf([](StreamBuffer& b) {
              // Caught inside the callback so that bytesOf can still return what reached the
              // buffer: the 1 was written before "x" failed to parse.
              try {
                ChangePropertyBase::WriteExcelValue(b, "1_x_3_0.5");
              } catch (const FormatError&) {
              }
            }),
            (std::vector<int>{0, 0, 0, 1}))
      << "what came before the bad part stays";
  std::string many;
  // Builds 32768 parts, one more than a signed two-byte count can hold. The check comes before any
  // output, so the buffer stays empty.
  for (int i = 0; i < 32768; ++i) many += i ? "|1" : "1";
  EXPECT_EQ(bytesOf([&](StreamBuffer& b) {
              EXPECT_THROW(ChangePropertyBase::WriteExcelValueArr(b, many), NotSupportedError);
            }),
            std::vector<int>{});

  // The first four numbers are used and the fifth is ignored; with fewer than four, Create throws.
  EXPECT_EQ(PropertyInfo::Create(std::vector<std::int32_t>{10001, 5, 1, 20, 99}).ToString(), "10001_5_1_20");
  EXPECT_THROW(PropertyInfo::Create(std::vector<std::int32_t>{1, 2, 3}), IndexError);
  ChangePropertyValue value;
  value.PropertyValue.Value = 2.5F;
  EXPECT_FLOAT_EQ(value.Value(), 2.5F);
}

TEST_F(PropertyTest, BuffsSuitsAndTableChangesUntilRecycled) {
  Start();
  PropertyColloctGroup collection;
  // Held by reference on purpose: the additions below and the later Recycle must show through it.
  auto& buffs = collection.GetBuffs();
  collection.AddBuffs({1, 2});
  collection.AddBuff(1);
  EXPECT_EQ(buffs, (std::vector<std::int32_t>{1, 2, 1})) << "the live list";
  collection.AddSuit(7);
  // Suits are kept once each, while the buff list above keeps its duplicates.
  collection.AddSuit(7);
  EXPECT_EQ(collection.ActivitySuits().size(), 1u);

  const std::vector<Ref<IChangeExcelValueConfig>> changes{MakeRef<TableRow>(3, 0, 2), MakeRef<TableRow>(3, 1, 0.5F)};
  // Both rows have id 3 and end up in one entry: value type 0 adds to Value and type 1 to
  // ValuePro.
  collection.CollectExcelValueConfig(changes);
  // This copy of the reference keeps the map alive after the collection lets go of it.
  auto table = collection.ChangeExcelValueConfigCollect;
  EXPECT_FLOAT_EQ(table->at(3)->Value, 2);
  EXPECT_FLOAT_EQ(table->at(3)->ValuePro, 0.5F);

  collection.CollectProperty(110000, kAttack, PropertyValueType::Add, 1);
  // Recycling empties the group and buff containers in place but merely releases the change map,
  // because others may still be reading it.
  collection.Recycle();
  EXPECT_TRUE(collection._dic.empty());
  EXPECT_TRUE(buffs.empty());
  EXPECT_EQ(table->size(), 1u) << "a blackboard holding the map keeps its contents";
  EXPECT_THROW(collection.CollectExcelValueConfig(TableRow(3, 0, 1)), NullError);
  // A recycled collection has no change map, so a new one must be assigned before table changes
  // can be collected again.
  collection.ChangeExcelValueConfigCollect = MakeRef<ChangeExcelValueConfigCollects>();
  collection.CollectExcelValueConfig(TableRow(3, 0, 1));
}

TEST(ExcelExportTest, NamesOfExportedTables) {
  EXPECT_EQ(ExcelExportPathTool::GetExportFileName("Item"), "ItemCategory.bytes");
  // The suffix is appended without a check, so an empty table name still gives a file name.
  EXPECT_EQ(ExcelExportPathTool::GetExportFileName(""), "Category.bytes");
  EXPECT_STREQ(ExcelSupportType::PropertyEValueArr, "PropertyEValue[]");
}

}  // namespace
}  // namespace hull::test

/*
 * Tests that a description table for a packed record is checked and folded correctly. SoundFields
 * builds a table that passes every check using the field builders. The fault test copies that
 * table, spoils one entry per case and expects FieldTableProblem to return the matching reason
 * string, where an empty string means no problem. The last two tests run KeyframeSpans, SpanCount,
 * LevelsOffset, FieldTableFits and FieldAt on constexpr tables, so some of their results are
 * proved at compile time.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "framework/host/settings_fields.h"

namespace {

#pragma pack(push, 1)
// Packing to one byte leaves no padding: version at 0, amount at 4, flag at 8, the int16 pair at 9
// and the three levels at 11, 23 bytes in all. Both the adjacency checks and the offsets the tests
// expect rely on this.
struct Sample {
    int32_t version;
    int32_t amount;
    uint8_t flag;
    // Sits directly after the one-byte flag, so joining it to the span before gives one 3-byte
    // span at offset 8.
    int16_t pair;
    int32_t levelsWhite, levelsBlack, levelsBlackIre;
};
#pragma pack(pop)

// Two named choices for the Frei0rChoices fault cases.
constexpr Frei0rChoice kTwo[] = {{"one", 1}, {"two", 2}};

// A sound description of Sample, fault by fault below.
std::vector<SettingsField> SoundFields() {
    // Entries follow the record's byte order, and the frei0r positions are flag 0, amount 1 and
    // levels 2, each used once. The enum in the fault test indexes this order.
    return {
        TV_FIELD(Sample, version),
        TV_FIELD(Sample, amount)
            .Animated("Amount")
            .Frei0rRange(1, "amount", "", 0, 100, 1, "%")
            .Slider(0, 100, 0, 0, 200, 0),
        TV_FIELD(Sample, flag).Named("Flag").Frei0rToggle(0, "flag", ""),
        TV_FIELD(Sample, pair).InPreviousSpan(),
        TV_FIELDS(Sample, levelsWhite, levelsBlackIre).HoldsLevels().Frei0rLevels(2, "levels", ""),
    };
}

// Passes sizeof(Sample) so the check also covers whether the last field ends at byte 23.
std::string Problem(const std::vector<SettingsField>& fields) {
    return FieldTableProblem(fields.data(), fields.size(), sizeof(Sample));
}

TEST(SettingsFields, SoundTableHasNoProblem) { EXPECT_EQ(Problem(SoundFields()), ""); }

// Each fault a table can carry is refused with its reason: among them the
// frei0r parameter wider than its field, which would write past a byte.
TEST(SettingsFields, EveryFaultIsNamed) {
    // Indices into SoundFields' vector in its order, so reordering that table means updating
    // these.
    enum { kVersion, kAmount, kFlag, kPair, kLevels };
    struct Case {
        const char* fault;
        // Each spoil is a lambda with no captures, so it converts to this plain function pointer.
        void (*spoil)(std::vector<SettingsField>& f);
        const char* problem;
    };
    const Case cases[] = {
        {"a range on a byte",
         [](std::vector<SettingsField>& f) {
             // flag is a uint8_t, so a range is refused here even though a toggle on the same byte
             // passes in the sound table.
             f[kFlag] = TV_FIELD(Sample, flag).Frei0rRange(0, "flag", "", 0, 1, 1, "");
         },
         "a frei0r parameter's field is not an int32"},
        {"a choice on an int16",
         [](std::vector<SettingsField>& f) {
             f[kPair] = TV_FIELD(Sample, pair).Frei0rChoices(3, "pair", "", kTwo);
         },
         "a frei0r parameter's field is not an int32"},
        {"a toggle on an int16",
         [](std::vector<SettingsField>& f) { f[kPair] = TV_FIELD(Sample, pair).Frei0rToggle(3, "pair", ""); },
         "a frei0r toggle is neither a byte nor an int32"},
        {"a choice without choices",
         [](std::vector<SettingsField>& f) {
             f[kAmount] = TV_FIELD(Sample, amount).Frei0rChoices(1, "amount", "", kTwo);
             // Zeroing the count directly reaches the empty-choices rule, which the builder given
             // kTwo cannot produce.
             f[kAmount].frei0r.choiceCount = 0;
         },
         "a frei0r choice has no choices"},
        {"levels on another field",
         [](std::vector<SettingsField>& f) {
             // amount is not marked HoldsLevels, so a levels parameter on it names the wrong
             // field.
             f[kAmount] = TV_FIELD(Sample, amount).Frei0rLevels(1, "amount", "");
         },
         "a frei0r levels parameter is not the levels field"},
        {"levels one int32 wide",
         [](std::vector<SettingsField>& f) { f[kAmount] = TV_FIELD(Sample, amount).HoldsLevels(); },
         "the levels are not one run of three int32"},
        {"a slider on a byte",
         [](std::vector<SettingsField>& f) { f[kFlag] = f[kFlag].Slider(0, 1, 0, 0, 1, 0); },
         "a slider's field is not an int32"},
        {"an animated byte", [](std::vector<SettingsField>& f) { f[kFlag] = f[kFlag].Animated("Flag"); },
         "an animated span is not one 32-bit value"},
        {"an animated field inside a span",
         [](std::vector<SettingsField>& f) { f[kAmount] = f[kAmount].InPreviousSpan(); },
         "an animated span is not one 32-bit value"},
        {"a gap", [](std::vector<SettingsField>& f) { f.erase(f.begin() + kPair); },
         "the fields do not follow one another"},
        {"an overlap", [](std::vector<SettingsField>& f) { f[kFlag] = TV_FIELD(Sample, amount); },
         "the fields do not follow one another"},
        {"short of the record's end", [](std::vector<SettingsField>& f) { f.pop_back(); },
         "the fields do not end where the record ends"},
        {"a first field inside a span",
         [](std::vector<SettingsField>& f) { f[kVersion] = f[kVersion].InPreviousSpan(); },
         "the first field has no span before it"},
        {"two parameters at one position",
         [](std::vector<SettingsField>& f) {
             // Moves amount to position 0, which flag already holds, so the positions read 0, 0,
             // 2.
             f[kAmount] = f[kAmount].Frei0rRange(0, "amount", "", 0, 1, 1, "");
         },
         "the frei0r positions do not count 0, 1, 2, ... once each"},
        {"a position left out",
         [](std::vector<SettingsField>& f) { f[kLevels] = f[kLevels].Frei0rLevels(3, "levels", ""); },
         "the frei0r positions do not count 0, 1, 2, ... once each"},
    };
    for (const Case& c : cases) {
        // A fresh sound table per case means each result reflects only that case's spoil.
        std::vector<SettingsField> fields = SoundFields();
        c.spoil(fields);
        EXPECT_EQ(Problem(fields), c.problem) << c.fault;
    }
}

// Each field is one span unless it sits inside the one before; a 4-byte
// span is a 32-bit integer, any other width byte data.
TEST(SettingsFields, KeyframeSpansJoinFieldsInsideTheSpanBefore) {
    // static constexpr so KeyframeSpans and LevelsOffset can run at compile time. pair is joined
    // into flag's span, and the 12-byte levels span is typed int32 through SpanType rather than by
    // its width.
    static constexpr SettingsField kFields[] = {
        TV_FIELD(Sample, version),
        TV_FIELD(Sample, amount).Animated("Amount"),
        TV_FIELD(Sample, flag).Named("Flag"),
        TV_FIELD(Sample, pair).InPreviousSpan(),
        TV_FIELDS(Sample, levelsWhite, levelsBlackIre).SpanType(kSpanInt32),
    };
    // SpanCount counts the fields not marked InPreviousSpan: 5 fields less pair gives 4 spans.
    constexpr auto kTable = KeyframeSpans<SpanCount(kFields)>(kFields);
    const ParamSpan want[] = {
        {int32_t(offsetof(Sample, version)), 4, kSpanInt32, 0, ""},
        {int32_t(offsetof(Sample, amount)), 4, kSpanInt32, kAnimated, "Amount"},
        {int32_t(offsetof(Sample, flag)), 3, kSpanBytes, 0, "Flag"},
        {int32_t(offsetof(Sample, levelsWhite)), 12, kSpanInt32, 0, ""},
    };
    ASSERT_EQ(sizeof kTable.spans / sizeof kTable.spans[0], sizeof want / sizeof want[0]);
    for (size_t k = 0; k < sizeof want / sizeof want[0]; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(kTable.spans[k].offset, want[k].offset);
        EXPECT_EQ(kTable.spans[k].size, want[k].size);
        EXPECT_EQ(kTable.spans[k].type, want[k].type);
        EXPECT_EQ(kTable.spans[k].flags, want[k].flags);
        EXPECT_STREQ(kTable.spans[k].name, want[k].name);
    }
    // No field here is marked HoldsLevels, so the lookup yields -1.
    static_assert(LevelsOffset(kFields) == -1, "no field holds the levels");
}

// version through pair form one 11-byte field and the levels the other, so the two fields tile all
// 23 bytes. LevelsOffset is therefore 11, and FieldAt at 11 returns the 12-byte levels field.
TEST(SettingsFields, LevelsOffsetIsTheLevelsField) {
    static constexpr SettingsField kFields[] = {
        TV_FIELDS(Sample, version, pair),
        TV_FIELDS(Sample, levelsWhite, levelsBlackIre).HoldsLevels(),
    };
    static_assert(FieldTableFits(kFields, sizeof(Sample)), "a sound table");
    EXPECT_EQ(LevelsOffset(kFields), int32_t(offsetof(Sample, levelsWhite)));
    EXPECT_EQ(FieldAt(kFields, offsetof(Sample, levelsWhite)).size, 12);
}

}  // namespace

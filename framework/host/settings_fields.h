// One description per stored field of a settings record: where it sits and
// how wide it is (from the record itself), how the host's keyframe list
// (PIPL) shows its bytes, and, where it has them, its frei0r parameter and
// its dialog slider. The keyframe spans, the frei0r parameters, the slider
// trios and the definitions' levels offsets are all read from one table per
// filter (filters/<name>/<name>_fields.h), so a field cannot sit at one
// offset for the host and at another for frei0r or the dialog.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pipl.h"

// A field is one member (or a run of members stored as one unit) of a
// packed settings record; offset and width always come from the record.
#define TV_FIELD(Record, member) \
    SettingsField::At(offsetof(Record, member), sizeof(static_cast<Record*>(nullptr)->member))
#define TV_FIELDS(Record, first, last) \
    SettingsField::At(                 \
        offsetof(Record, first),       \
        offsetof(Record, last) + sizeof(static_cast<Record*>(nullptr)->last) - offsetof(Record, first))

enum class Frei0rParamKind {
    Range,   // double 0..1 mapped linearly onto [low, high], rounded, stored as int32
    Toggle,  // bool stored in the field's width (a byte or an int32)
    Choice,  // string naming one of the choices, stored as the matching int32 value
    Levels,  // string naming a levels choice; three int32 (white, black, black IRE)
};

struct Frei0rChoice {
    const char* name;
    int32_t value;
};

// The field as a frei0r parameter. The position among the plug-in's
// parameters is a public interface (hosts save parameters by index):
// numbered from 0 after the `settings` string parameter, never renumbered.
struct Frei0rMapping {
    int32_t position = -1;  // -1: not a frei0r parameter
    const char* name = "";
    const char* explanation = "";
    Frei0rParamKind kind = Frei0rParamKind::Range;
    double low = 0, high = 0;  // Range: the values 0 and 1 stand for
    // Range: the control's own units (as its dialog shows them), for
    // overrides by name and descriptions: stored value = value x unitScale.
    double unitScale = 1;
    const char* unit = "";
    const Frei0rChoice* choices = nullptr;  // Choice
    int32_t choiceCount = 0;
};

// The field as a dialog slider with its value text and typed entry (the
// "Slider Control"); the control ids belong to the dialog.
struct SliderRange {
    bool shown = false;
    int32_t sliderMin = 0, sliderMax = 0;
    int32_t textDecimals = 0;  // decimals of the value text
    int32_t entryMin = 0, entryMax = 0, entryDecimals = 0;
    const char* suffix = "";
};

struct SettingsField {
    int32_t offset = 0;
    int32_t size = 0;
    // The keyframe list: a span of these bytes with this type (0: a 4-byte
    // field is a 32-bit integer, any other width byte data), flags and name
    // (empty for bytes the user does not see). A field inside the span of
    // the field before it widens that span instead.
    int32_t spanType = 0;
    int32_t spanFlags = 0;
    const char* spanName = "";
    bool inPreviousSpan = false;
    // White, black and black IRE of the studio levels (three int32).
    bool holdsLevels = false;
    Frei0rMapping frei0r;
    SliderRange slider;

    static constexpr SettingsField At(size_t offset, size_t size) {
        SettingsField f;
        f.offset = int32_t(offset);
        f.size = int32_t(size);
        return f;
    }
    // The host may interpolate the field between keyframes.
    constexpr SettingsField Animated(const char* name) const {
        SettingsField f = *this;
        f.spanFlags = kAnimated;
        f.spanName = name;
        return f;
    }
    // Named in the keyframe list, carried unchanged.
    constexpr SettingsField Named(const char* name) const {
        SettingsField f = *this;
        f.spanName = name;
        return f;
    }
    constexpr SettingsField SpanType(int32_t type) const {
        SettingsField f = *this;
        f.spanType = type;
        return f;
    }
    constexpr SettingsField InPreviousSpan() const {
        SettingsField f = *this;
        f.inPreviousSpan = true;
        return f;
    }
    constexpr SettingsField HoldsLevels() const {
        SettingsField f = *this;
        f.holdsLevels = true;
        return f;
    }
    constexpr SettingsField Frei0rRange(int32_t position, const char* name, const char* explanation,
                                        double low, double high, double unitScale, const char* unit) const {
        SettingsField f = WithFrei0r(position, name, explanation, Frei0rParamKind::Range);
        f.frei0r.low = low;
        f.frei0r.high = high;
        f.frei0r.unitScale = unitScale;
        f.frei0r.unit = unit;
        return f;
    }
    constexpr SettingsField Frei0rToggle(int32_t position, const char* name, const char* explanation) const {
        return WithFrei0r(position, name, explanation, Frei0rParamKind::Toggle);
    }
    template <size_t N>
    constexpr SettingsField Frei0rChoices(int32_t position, const char* name, const char* explanation,
                                          const Frei0rChoice (&choices)[N]) const {
        SettingsField f = WithFrei0r(position, name, explanation, Frei0rParamKind::Choice);
        f.frei0r.choices = choices;
        f.frei0r.choiceCount = int32_t(N);
        return f;
    }
    constexpr SettingsField Frei0rLevels(int32_t position, const char* name, const char* explanation) const {
        return WithFrei0r(position, name, explanation, Frei0rParamKind::Levels);
    }
    constexpr SettingsField Slider(int32_t sliderMin, int32_t sliderMax, int32_t textDecimals,
                                   int32_t entryMin, int32_t entryMax, int32_t entryDecimals) const {
        SettingsField f = *this;
        f.slider = {true, sliderMin, sliderMax, textDecimals, entryMin, entryMax, entryDecimals, ""};
        return f;
    }

private:
    constexpr SettingsField WithFrei0r(int32_t position, const char* name, const char* explanation,
                                       Frei0rParamKind kind) const {
        SettingsField f = *this;
        f.frei0r.position = position;
        f.frei0r.name = name;
        f.frei0r.explanation = explanation;
        f.frei0r.kind = kind;
        return f;
    }
};

// Why a field table cannot describe a record of recordSize bytes, or "" when
// it can: the fields must follow one another from offset 0 without gaps to
// the record's end, an animated span must be a 32-bit value (the host
// interpolates nothing else), a frei0r parameter and a slider must fit the
// width of their field, and the frei0r positions must count 0, 1, 2, ...
constexpr const char* FieldTableProblem(const SettingsField* fields, size_t count, size_t recordSize) {
    int32_t next = 0, parameters = 0, levels = 0;
    for (size_t i = 0; i < count; ++i) {
        const SettingsField& f = fields[i];
        if (f.offset != next || f.size <= 0) return "the fields do not follow one another";
        next += f.size;
        if (i == 0 && f.inPreviousSpan) return "the first field has no span before it";
        if ((f.spanFlags & kAnimated) && (f.size != 4 || f.inPreviousSpan))
            return "an animated span is not one 32-bit value";
        if (f.holdsLevels && (f.size != 12 || ++levels > 1))
            return "the levels are not one run of three int32";
        if (f.slider.shown && f.size != 4) return "a slider's field is not an int32";
        if (f.frei0r.position < 0) continue;
        ++parameters;
        switch (f.frei0r.kind) {
            case Frei0rParamKind::Toggle:
                if (f.size != 1 && f.size != 4) return "a frei0r toggle is neither a byte nor an int32";
                break;
            case Frei0rParamKind::Levels:
                if (!f.holdsLevels) return "a frei0r levels parameter is not the levels field";
                break;
            case Frei0rParamKind::Choice:
                if (f.frei0r.choiceCount <= 0) return "a frei0r choice has no choices";
                if (f.size != 4) return "a frei0r parameter's field is not an int32";
                break;
            case Frei0rParamKind::Range:
                if (f.size != 4) return "a frei0r parameter's field is not an int32";
                break;
        }
    }
    if (size_t(next) != recordSize) return "the fields do not end where the record ends";
    for (int32_t position = 0; position < parameters; ++position) {
        int32_t holders = 0;
        for (size_t i = 0; i < count; ++i) holders += fields[i].frei0r.position == position ? 1 : 0;
        if (holders != 1) return "the frei0r positions do not count 0, 1, 2, ... once each";
    }
    return "";
}

template <size_t N>
constexpr bool FieldTableFits(const SettingsField (&fields)[N], size_t recordSize) {
    return *FieldTableProblem(fields, N, recordSize) == 0;
}

// The field that starts at offset (offsetof a member); naming none stops a
// constant evaluation (the build).
template <size_t N>
constexpr const SettingsField& FieldAt(const SettingsField (&fields)[N], size_t offset) {
    for (const SettingsField& f : fields)
        if (f.offset == int32_t(offset)) return f;
    throw "no field starts at this offset";
}

// Where the levels sit; -1 when the record has none.
template <size_t N>
constexpr int32_t LevelsOffset(const SettingsField (&fields)[N]) {
    for (const SettingsField& f : fields)
        if (f.holdsLevels) return f.offset;
    return -1;
}

// The keyframe list's spans: one per field, in record order, a field inside
// the previous span widening it.
template <size_t N>
constexpr size_t SpanCount(const SettingsField (&fields)[N]) {
    size_t spans = 0;
    for (const SettingsField& f : fields) spans += f.inPreviousSpan ? 0 : 1;
    return spans;
}

template <size_t N>
struct ParamSpanTable {
    ParamSpan spans[N];
};

template <size_t S, size_t N>
constexpr ParamSpanTable<S> KeyframeSpans(const SettingsField (&fields)[N]) {
    ParamSpanTable<S> table{};
    size_t k = 0;
    for (const SettingsField& f : fields) {
        if (f.inPreviousSpan) {
            table.spans[k - 1].size += f.size;
            continue;
        }
        const int32_t type = f.spanType ? f.spanType : (f.size == 4 ? kSpanInt32 : kSpanBytes);
        table.spans[k++] = {f.offset, f.size, type, f.spanFlags, f.spanName};
    }
    return table;
}

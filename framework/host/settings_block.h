// The rules every FilterSettings block obeys: version handling on execute and
// at dialog start, and write-back when the dialog ends with OK.
#pragma once
#include "filter_definition.h"
#include "host_services.h"

// Applies the execute-path version rule to the host's block. Returns false
// when the block cannot hold the filter's settings (a newer version than the
// plug-in's, shorter than the record of the version it names, resize
// failed): execute then treats the call as having no settings and the block
// stays as it was. A block is never shrunk.
bool ApplyExecuteVersionRule(const FilterDefinition& filter, Handle settings);

// Whether stored bytes can be a block of this filter, judged by the version
// word and the size alone: the filter's own version with the record's size;
// for the filters that upgrade older blocks also an older version holding
// its record (or already grown to today's) and a newer version at least as
// long as today's record. Tools that take blocks from files check this before a
// plug-in sees them.
bool CouldBeFilterBlock(const FilterDefinition& filter, const uint8_t* bytes, size_t size);

// Dialog start: allocates and locks the working block, then fills its first
// settingsSize bytes from the host's block (upgraded in place where the rule
// says so) or from the defaults. Returns null when no memory.
Handle LoadWorkingSettings(const FilterDefinition& filter, HostFilterRecord& record);

// OK: stores the working copy in the host's block, creating it when needed.
// Returns false when a new block could not be made (the host keeps none).
bool CommitWorkingSettings(const FilterDefinition& filter, HostFilterRecord& record,
                           const uint8_t* working);

// Execute (selector 0): the whole render call. `context` is the calling
// instance's render context; without one nothing is kept between calls.
int16_t ExecuteFilter(const FilterDefinition& filter, HostFilterRecord& record,
                      RenderContext* context = nullptr);

// xFilter's dispatch on the selector's low 16 bits.
int32_t DispatchFilterCall(const FilterDefinition& filter, int32_t selector,
                           FilterRecordHandle record);

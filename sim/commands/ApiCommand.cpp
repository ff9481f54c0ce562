/*
 * Runs one operation of the cargo API on a named vessel and prints its answer as a line starting
 * with "api". RunApi splits the script line, finds the operation in a table, checks the number of
 * arguments against the usage text and gives the handler a reader that converts the words one
 * after another. The API objects live in the run's state under their vessel's handle, so later
 * lines for the same vessel reach the same object with its earlier settings. The name and format
 * functions turn the API's enums and records into output text.
 */
#include "sim/commands/ApiCommand.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include "common/VesselStatus.h"
#include "sim/script/CommandTable.h"
#include "sim/script/Numbers.h"
#include "sim/script/Printable.h"
#include "sim/script/QuotedWords.h"

namespace sim {

namespace {

// One API object per carrier vessel, kept by the vessel's handle: the host never gives a handle
// to another vessel, while a new vessel object may be made at a freed one's address. Destroyed
// at the end of the run, before the simulation ends.
struct ApiState : CommandState {
    // A default-made entry has a null api, by which ApiFor knows the first use, and already
    // carries the default release area length.
    struct Entry {
        VESSEL* vessel = nullptr;
        std::unique_ptr<QERN::Vessel> api;
        // As the script last set it: the interface has no getter, and the map draws it.
        int releaseAreaLength = QERN::Vessel::kDefaultReleaseAreaLength;
    };
    // A std::map does not move its elements when others are added, so a reference to an entry
    // stays valid as more carriers appear.
    std::map<OBJHANDLE, Entry> apis;
};

// Null prints as "-", the same sign the argument readers take for null; an empty text prints as
// nothing, so the two can be told apart.
std::string Text(const char* text) {
    return text != nullptr ? text : "-";
}

// Prints the same two words that Args::Bool reads.
std::string Bool(bool value) {
    return value ? "true" : "false";
}

// The arguments of one operation, read in order; every reader names what it expected.
class Args {
public:
    // Keeps references to the line and the entry, so both must outlive the reader. In RunApi the
    // line is a local and the entry stands in the state's map, and both outlast the handler.
    Args(const ScriptLine& scriptLine, ApiState::Entry& apiEntry, const char* operationUsage)
        : line(scriptLine), entry(apiEntry), carrier(apiEntry.vessel), usage(operationUsage) {}

    // The runner's record of the called API object.
    ApiState::Entry& Entry() { return entry; }

    int Int(const char* what) {
        long value = 0;
        const std::string& text = Next(what);
        // Where long has 64 bits, a value such as 3000000000 can parse and would be changed by the
        // cast below, so the int range is checked first. The parse stands first in the condition
        // because value means nothing when it fails.
        if (!ParseInteger(text, value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            throw CommandError(std::string(what) + " must be a whole number, not " +
                               QuotedInteger(text));
        }
        return static_cast<int>(value);
    }

    double Real(const char* what) {
        double value = 0;
        const std::string& text = Next(what);
        if (!ParseReal(text, value)) {
            throw CommandError(std::string(what) + " must be a number, not " + QuotedReal(text));
        }
        return value;
    }

    bool Bool(const char* what) {
        // Only the exact lower-case words pass; "True" or "1" is an error.
        const std::string& text = Next(what);
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
        throw CommandError(std::string(what) + " must be true or false, not \"" + text + "\"");
    }

    // A text, or null for "-".
    const char* Text(const char* what) {
        // The pointer returned reaches into the reader's own line, so it lasts for the API call
        // but not past the end of RunApi. A text that is really a lone "-" cannot be given.
        const std::string& text = Next(what);
        return text == "-" ? nullptr : text.c_str();
    }

    // One of the carrier's child-side points by index, or null for "-".
    ATTACHMENTHANDLE Attachment(const char* what) {
        const std::string& text = Next(what);
        if (text == "-") {
            return nullptr;
        }
        long index = 0;
        const DWORD count = carrier->AttachmentCount(false);
        // With 3 points the indices 0 to 2 pass; with none, no number passes and only "-" is left.
        // The sign is checked before the cast to DWORD, which would turn -1 into a huge index.
        if (!ParseInteger(text, index) || index < 0 || index >= static_cast<long>(count)) {
            throw CommandError(std::string(what) + " must be a child-side point index below " +
                               std::to_string(count) + " or -, not " + QuotedInteger(text));
        }
        return carrier->GetAttachmentHandle(false, static_cast<DWORD>(index));
    }

private:
    // Gives out the words from left to right and moves on with each call, so the order in which a
    // handler calls the readers must be the order of the arguments in its usage.
    const std::string& Next(const char* what) {
        // RunApi has already matched the word count with the usage, so this is reached only by a
        // handler that reads more arguments than its usage names.
        if (next >= line.args.size()) {
            throw CommandError(std::string("missing ") + what + "; usage: api NAME " + usage);
        }
        return line.args[next++];
    }

    const ScriptLine& line;
    ApiState::Entry& entry;
    VESSEL* carrier;
    std::string usage;
    size_t next = 2;  // after NAME and OP
};

using Handler = std::string (*)(QERN::Vessel& api, Args& args);

// One row of the operation table. The usage must begin with the operation's name and name each
// argument as one word, because RunApi counts those words to know how many arguments to demand;
// alternatives such as "POINT|-" therefore hold no blank.
struct Operation {
    const char* name;
    const char* usage;
    Handler run;
};

std::string VesselName(VESSEL* vessel) {
    // A missing vessel and a vessel whose name is null both print as "-".
    return vessel != nullptr ? Text(vessel->GetName()) : "-";
}

// Texts the caller owns are printed, then freed.
std::string TakeText(char* text) {
    // The text is copied into a string before it is freed. A null text prints as "-", and free
    // does nothing with null.
    std::string printed = Text(text);
    std::free(text);
    return printed;
}

// The handlers capture nothing, which lets them convert to the plain function pointer in
// Operation. C++ leaves open in which order a call's arguments are evaluated, and each reader uses
// up a word, so a handler with several arguments reads all but the last into locals first.
const Operation kOperations[] = {
    {"GetCargoModuleVersion", "GetCargoModuleVersion",
     [](QERN::Vessel& api, Args&) { return Text(api.GetCargoModuleVersion()); }},
    {"SetSlotAttachment", "SetSlotAttachment SLOT POINT|- DOOROPEN",
     [](QERN::Vessel& api, Args& a) {
         const int slot = a.Int("SLOT");
         ATTACHMENTHANDLE point = a.Attachment("POINT");
         const bool open = a.Bool("DOOROPEN");
         // All three words are read by now, so a bad DOOROPEN stops the line before the slot is
         // touched.
         return Bool(api.SetSlotAttachment(slot, point, open));
     }},
    {"SetSlotDoor", "SetSlotDoor DOOROPEN SLOT",
     [](QERN::Vessel& api, Args& a) {
         const bool open = a.Bool("DOOROPEN");
         api.SetSlotDoor(open, a.Int("SLOT"));
         // An operation with no value to print answers "done", so a successful call still writes a
         // full line.
         return std::string("done");
     }},
    {"SetMaxCargoMass", "SetMaxCargoMass KG",
     [](QERN::Vessel& api, Args& a) {
         api.SetMaxCargoMass(a.Real("KG"));
         return std::string("done");
     }},
    {"SetMaxTotalCargoMass", "SetMaxTotalCargoMass KG",
     [](QERN::Vessel& api, Args& a) {
         api.SetMaxTotalCargoMass(a.Real("KG"));
         return std::string("done");
     }},
    {"SetInPlaceMode", "SetInPlaceMode true|false",
     [](QERN::Vessel& api, Args& a) {
         // The usage shows the two values in place of a name, and as they hold no blank they count
         // as one argument; an error message calls it MODE.
         api.SetInPlaceMode(a.Bool("MODE"));
         return std::string("done");
     }},
    {"SetGrappleRange", "SetGrappleRange M",
     [](QERN::Vessel& api, Args& a) {
         api.SetGrappleRange(a.Real("M"));
         return std::string("done");
     }},
    {"SetReleaseVelocity", "SetReleaseVelocity M/S",
     [](QERN::Vessel& api, Args& a) {
         api.SetReleaseVelocity(a.Real("M/S"));
         return std::string("done");
     }},
    {"SetReleaseAreaLength", "SetReleaseAreaLength M",
     [](QERN::Vessel& api, Args& a) {
         const int length = a.Int("M");
         api.SetReleaseAreaLength(length);
         // Recorded after the call, so the old length stays on record if the API throws.
         // ReleaseAreaLengthOf reads it from here.
         a.Entry().releaseAreaLength = length;
         return std::string("done");
     }},
    {"SetPackingRange", "SetPackingRange M",
     [](QERN::Vessel& api, Args& a) {
         api.SetPackingRange(a.Real("M"));
         return std::string("done");
     }},
    {"SetResourceRange", "SetResourceRange M",
     [](QERN::Vessel& api, Args& a) {
         api.SetResourceRange(a.Real("M"));
         return std::string("done");
     }},
    {"SetBreathableRange", "SetBreathableRange M",
     [](QERN::Vessel& api, Args& a) {
         api.SetBreathableRange(a.Real("M"));
         return std::string("done");
     }},
    {"GetAvailableCargoCount", "GetAvailableCargoCount",
     [](QERN::Vessel& api, Args&) { return std::to_string(api.GetAvailableCargoCount()); }},
    {"GetAvailableCargoName", "GetAvailableCargoName INDEX",
     [](QERN::Vessel& api, Args& a) { return Text(api.GetAvailableCargoName(a.Int("INDEX"))); }},
    {"GetCargoInfo", "GetCargoInfo SLOT",
     [](QERN::Vessel& api, Args& a) {
         QERN::CargoInfo info = api.GetCargoInfo(a.Int("SLOT"));
         // The formatted string holds copies of the texts, so it must be made before they are
         // freed on the next line.
         std::string printed = FormatCargoInfo(info);
         QERN::FreeCargoInfoTexts(info);
         return printed;
     }},
    {"GetCargoMass", "GetCargoMass SLOT",
     [](QERN::Vessel& api, Args& a) { return FormatNumber(api.GetCargoMass(a.Int("SLOT"))); }},
    {"GetTotalCargoMass", "GetTotalCargoMass",
     [](QERN::Vessel& api, Args&) { return FormatNumber(api.GetTotalCargoMass()); }},
    {"AddCargo", "AddCargo INDEX SLOT",
     [](QERN::Vessel& api, Args& a) {
         // For "AddCargo 2 0" this takes 2 as the index and leaves 0 for the slot; with both reads
         // inside the call the two could be swapped.
         const int index = a.Int("INDEX");
         return std::string(AddResultName(api.AddCargo(index, a.Int("SLOT"))));
     }},
    {"GrappleCargo", "GrappleCargo SLOT",
     [](QERN::Vessel& api, Args& a) {
         // Only the int range is checked on this side; a slot number the carrier does not have
         // goes on to the API, and its own answer is printed.
         return std::string(GrappleResultName(api.GrappleCargo(a.Int("SLOT"))));
     }},
    {"ReleaseCargo", "ReleaseCargo SLOT",
     [](QERN::Vessel& api, Args& a) {
         return std::string(ReleaseResultName(api.ReleaseCargo(a.Int("SLOT"))));
     }},
    {"PackCargo", "PackCargo", [](QERN::Vessel& api, Args&) { return Bool(api.PackCargo()); }},
    {"UnpackCargo", "UnpackCargo",
     [](QERN::Vessel& api, Args&) { return Bool(api.UnpackCargo()); }},
    {"DeleteCargo", "DeleteCargo SLOT",
     [](QERN::Vessel& api, Args& a) {
         return std::string(DeleteResultName(api.DeleteCargo(a.Int("SLOT"))));
     }},
    {"DrainGrappledResource", "DrainGrappledResource RESOURCE|- KG SLOT",
     [](QERN::Vessel& api, Args& a) {
         // "-" reaches the API as a null resource, so a script can make that call too.
         const char* resource = a.Text("RESOURCE");
         const double mass = a.Real("KG");
         return FormatNumber(api.DrainGrappledResource(resource, mass, a.Int("SLOT")));
     }},
    {"DrainNearbyResource", "DrainNearbyResource RESOURCE|- KG",
     [](QERN::Vessel& api, Args& a) {
         const char* resource = a.Text("RESOURCE");
         return FormatNumber(api.DrainNearbyResource(resource, a.Real("KG")));
     }},
    {"InBreathableArea", "InBreathableArea",
     [](QERN::Vessel& api, Args&) { return Bool(api.InBreathableArea()); }},
    {"GetNearestBreathable", "GetNearestBreathable",
     [](QERN::Vessel& api, Args&) { return VesselName(api.GetNearestBreathable()); }},
    {"GetUniqueVesselName", "GetUniqueVesselName NAME|-",
     [](QERN::Vessel& api, Args& a) { return TakeText(api.GetUniqueVesselName(a.Text("NAME"))); }},
    {"SetGroundRotation", "SetGroundRotation LNG LAT HDG HEIGHT",
     [](QERN::Vessel& api, Args& a) {
         // The surface position and heading in radians, as the status record holds them.
         VESSELSTATUS2 status = QERN::internal::BlankVesselStatus();
         // Status 1 is Orbiter's landed state, the one the surface position and heading belong to.
         status.status = 1;
         status.surf_lng = a.Real("LNG");
         status.surf_lat = a.Real("LAT");
         status.surf_hdg = a.Real("HDG");
         const double height = a.Real("HEIGHT");
         api.SetGroundRotation(&status, height);
         // The API gets the record by pointer, and what stands in arot and vrot.x after the call
         // is printed as the answer.
         return "arot=" + FormatNumber(status.arot.x) + "," + FormatNumber(status.arot.y) + "," +
                FormatNumber(status.arot.z) + " vrot.x=" + FormatNumber(status.vrot.x);
     }},
};

// Counts the places where a word begins, so leading, trailing and repeated blanks add nothing:
// "AddCargo INDEX SLOT" gives 3 and an empty text gives 0.
size_t CountWords(const char* text) {
    size_t words = 0;
    bool inWord = false;
    for (const char* c = text; *c != '\0'; ++c) {
        const bool blank = *c == ' ';
        words += !blank && !inWord ? 1 : 0;
        inWord = !blank;
    }
    return words;
}

// One text of every operation, in declaration order.
std::vector<std::string> EachOperation(const char* Operation::*text) {
    // The member pointer picks the column, name or usage, so one loop serves both lists.
    std::vector<std::string> texts;
    for (const Operation& operation : kOperations) {
        texts.push_back(operation.*text);
    }
    return texts;
}

// The match is exact and minds case. The result points into the constant table and so stays valid;
// null means no such operation.
const Operation* FindOperation(const std::string& name) {
    for (const Operation& operation : kOperations) {
        if (name == operation.name) {
            return &operation;
        }
    }
    return nullptr;
}

// The API for the vessel NAME, made on first use.
ApiState::Entry& ApiFor(CommandContext& context, const std::string& name) {
    VESSEL* vessel = VesselNamed(name);
    OBJHANDLE handle = vessel->GetHandle();
    // The [] makes a blank entry for a handle not met before. If making the API object throws, the
    // entry keeps its null api and the next line for this vessel tries again.
    ApiState::Entry& entry = context.State<ApiState>().apis[handle];
    if (!entry.api) {
        entry.api.reset(QERN::Vessel::CreateInstance(vessel));
        // Args takes its carrier from this field, so it must be set before the entry goes to a
        // handler.
        entry.vessel = vessel;
    }
    return entry;
}

}  // namespace

// Uses find and not [], so asking about a vessel adds no entry for it; one that no api line has
// reached yet gets the default length.
int ReleaseAreaLengthOf(CommandContext& context, OBJHANDLE vessel) {
    const auto& apis = context.State<ApiState>().apis;
    const auto entry = apis.find(vessel);
    return entry != apis.end() ? entry->second.releaseAreaLength
                               : QERN::Vessel::kDefaultReleaseAreaLength;
}

std::vector<std::string> ApiOperationNames() {
    return EachOperation(&Operation::name);
}

// In table order like ApiOperationNames, so the same index in both lists means the same operation.
std::vector<std::string> ApiOperationUsages() {
    return EachOperation(&Operation::usage);
}

// The switch has no default label, so a compiler that checks enum switches can point out an
// enumerator without a case; a number outside the enumeration ends at "?". The other name
// functions below are built the same way.
const char* CargoTypeName(QERN::CargoType value) {
    switch (value) {
        case QERN::STATIC:
            return "STATIC";
        case QERN::RESOURCE:
            return "RESOURCE";
        case QERN::PACKABLE_UNPACKABLE:
            return "PACKABLE_UNPACKABLE";
        case QERN::UNPACKABLE_ONLY:
            return "UNPACKABLE_ONLY";
    }
    return "?";
}

const char* UnpackingTypeName(QERN::UnpackingType value) {
    switch (value) {
        case QERN::QERN_RESOURCE:
            return "QERN_RESOURCE";
        case QERN::QERN_MODULE:
            return "QERN_MODULE";
        case QERN::ORBITER_VESSEL:
            return "ORBITER_VESSEL";
        case QERN::PLUGIN_FREIGHT:
            return "PLUGIN_FREIGHT";
    }
    return "?";
}

const char* UnpackingModeName(QERN::UnpackingMode value) {
    switch (value) {
        case QERN::LANDING:
            return "LANDING";
        case QERN::DELAYING:
            return "DELAYING";
        case QERN::MANUAL:
            return "MANUAL";
    }
    return "?";
}

// Also names the single-cargo limit and the invalid slot, for which the rack's message table has
// no row, since a script can set that limit and pass any slot number.
const char* AddResultName(QERN::AddResult value) {
    switch (value) {
        case QERN::ADD_SUCCESS:
            return "ADD_SUCCESS";
        case QERN::ADD_INVALID_INDEX:
            return "ADD_INVALID_INDEX";
        case QERN::ADD_MAX_MASS_EXCEEDED:
            return "ADD_MAX_MASS_EXCEEDED";
        case QERN::ADD_MAX_TOTAL_MASS_EXCEEDED:
            return "ADD_MAX_TOTAL_MASS_EXCEEDED";
        case QERN::ADD_SLOT_OCCUPIED:
            return "ADD_SLOT_OCCUPIED";
        case QERN::ADD_DOORS_CLOSED:
            return "ADD_DOORS_CLOSED";
        case QERN::ADD_INVALID_SLOT:
            return "ADD_INVALID_SLOT";
        case QERN::ADD_FAILED:
            return "ADD_FAILED";
    }
    return "?";
}

const char* GrappleResultName(QERN::GrappleResult value) {
    switch (value) {
        case QERN::GRAPPLE_SUCCESS:
            return "GRAPPLE_SUCCESS";
        case QERN::GRAPPLE_NOT_IN_RANGE:
            return "GRAPPLE_NOT_IN_RANGE";
        case QERN::GRAPPLE_MAX_MASS_EXCEEDED:
            return "GRAPPLE_MAX_MASS_EXCEEDED";
        case QERN::GRAPPLE_MAX_TOTAL_MASS_EXCEEDED:
            return "GRAPPLE_MAX_TOTAL_MASS_EXCEEDED";
        case QERN::GRAPPLE_SLOT_OCCUPIED:
            return "GRAPPLE_SLOT_OCCUPIED";
        case QERN::GRAPPLE_DOORS_CLOSED:
            return "GRAPPLE_DOORS_CLOSED";
        case QERN::GRAPPLE_INVALID_SLOT:
            return "GRAPPLE_INVALID_SLOT";
        case QERN::GRAPPLE_FAILED:
            return "GRAPPLE_FAILED";
    }
    return "?";
}

// The word returned is what a ReleaseCargo line prints, so a changed spelling changes the script's
// output.
const char* ReleaseResultName(QERN::ReleaseResult value) {
    switch (value) {
        case QERN::RELEASE_SUCCESS:
            return "RELEASE_SUCCESS";
        case QERN::RELEASE_NO_EMPTY_POSITION:
            return "RELEASE_NO_EMPTY_POSITION";
        case QERN::RELEASE_SLOT_EMPTY:
            return "RELEASE_SLOT_EMPTY";
        case QERN::RELEASE_DOORS_CLOSED:
            return "RELEASE_DOORS_CLOSED";
        case QERN::RELEASE_INVALID_SLOT:
            return "RELEASE_INVALID_SLOT";
        case QERN::RELEASE_FAILED:
            return "RELEASE_FAILED";
    }
    return "?";
}

const char* DeleteResultName(QERN::DeleteResult value) {
    switch (value) {
        case QERN::DELETE_SUCCESS:
            return "DELETE_SUCCESS";
        case QERN::DELETE_SLOT_EMPTY:
            return "DELETE_SLOT_EMPTY";
        case QERN::DELETE_DOORS_CLOSED:
            return "DELETE_DOORS_CLOSED";
        case QERN::DELETE_INVALID_SLOT:
            return "DELETE_INVALID_SLOT";
        case QERN::DELETE_FAILED:
            return "DELETE_FAILED";
    }
    return "?";
}

// Writes the same keys in the same order for any record, also when valid is false, so lines can be
// compared field by field. It reads the record's texts and must run before they are freed.
std::string FormatCargoInfo(const QERN::CargoInfo& info) {
    return "valid=" + Bool(info.valid) + " name=" + Text(info.name) +
           " mass=" + FormatNumber(info.mass) + " type=" + CargoTypeName(info.type) +
           " resource=" + Text(info.resource) + " resourceMass=" + FormatNumber(info.resourceMass) +
           " unpackingType=" + UnpackingTypeName(info.unpackingType) +
           " spawnCount=" + std::to_string(info.spawnCount) +
           " breathable=" + Bool(info.breathable) + " spawnModule=" + Text(info.spawnModule) +
           " unpackingMode=" + UnpackingModeName(info.unpackingMode) +
           " unpackingDelay=" + std::to_string(info.unpackingDelay);
}

void RunApi(CommandContext& context, const ScriptLine& line) {
    // A resource or vessel name may hold blanks when it is quoted.
    ScriptLine words = line;
    // The words are split again from the line's raw text, in a copy because the line is const.
    // From here on args[0] is the vessel's name and args[1] the operation, which is why the reader
    // starts at index 2.
    words.args = SplitQuotedWords(line.text);
    if (words.args.size() < 2) {
        throw CommandError("usage: api NAME OP ARGS...");
    }
    // Looked up before the vessel, so an unknown operation is reported without making an API
    // object.
    const Operation* operation = FindOperation(words.args[1]);
    if (operation == nullptr) {
        throw CommandError("unknown api operation \"" + words.args[1] + "\"");
    }
    // The usage names every argument, so a call with too few or too many never reaches the API;
    // each handler reads all its arguments before it calls.
    const size_t wanted = CountWords(operation->usage) - 1;
    // The 2 stands for NAME and OP. "AddCargo INDEX SLOT" has 3 words, so wanted is 2 and the line
    // must hold 4.
    if (words.args.size() != 2 + wanted) {
        throw CommandError(std::string("usage: api NAME ") + operation->usage);
    }
    // A line with a wrong argument count has failed by now and makes no API object; an argument of
    // the wrong kind is found only in the handler, when the object already exists.
    ApiState::Entry& entry = ApiFor(context, words.args[0]);
    Args args(words, entry, operation->usage);
    // An error thrown by a reader leaves from here, before anything of the result line is written.
    const std::string result = operation->run(*entry.api, args);
    // Texts may hold what the script gave (a base name) or what the tree holds.
    context.out << "api " << operation->name << ' ' << Printable(result) << '\n';
}

}  // namespace sim

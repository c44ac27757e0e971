/*
 * Turns the argument list into a KvsimOptions. One cursor moves forward through the arguments:
 * first the options, then the model, then commands until the end. There is no separator between
 * commands, so a command's arguments end where the next command word stands. The first error stops
 * the parse and leaves the argument at fault and the reason with the caller. Feature types and
 * parameter names are checked here against the tables, so a misspelt one is refused before any
 * host starts.
 */
#include "KvsimArgs.h"

#include <cstdlib>
#include <set>

#include "KvsimTables.h"
#include "ModelFile.h"
#include "mfc/KvTextConvert.h"

namespace {

// These words also end the argument list of the command before them, through AtCommand. A word
// added here can no longer stand where a condition or option would begin.
const std::set<std::string> kCommands{"find", "modify", "suppress", "unsuppress", "simplify", "tree"};
const std::set<std::string> kKinds{"fillet", "chamfer", "hole", "extrusion", "revolution"};

// Empty items are kept: "a,,b" gives three items and an empty text gives one. The callers rely on
// this to refuse empty names and kinds.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    for (char c : text) {
        if (c == ',') {
            out.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    out.push_back(item);
    return out;
}

// The format's spelling of a feature type named in any case; "" for none it knows.
std::string FormatTypeSpelling(const std::string& name) {
    // The name is compared in wide form, but the known spelling is returned, so that later exact
    // comparisons match.
    const std::wstring wide = KvUtf8ToWide(name.data(), name.size());
    for (const std::wstring& known : KnownFeatureTypes())
        if (SameName(known, wide)) return KvWideToUtf8(known.data(), known.size());
    return "";
}

// The whole text must be a number: "0.5" passes, while "0.5x" stops at the x and fails. The empty
// text is refused first, since strtod would leave the end at its terminating null and it would
// pass.
bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Holds references to the caller's arguments and error texts, so it must not outlive the call that
// made it. The cursor is never reset; one object serves one parse.
class Parser {
public:
    Parser(const std::vector<std::string>& args, std::string& culprit, std::string& reason)
        : args_(args), culprit_(culprit), reason_(reason) {}

    bool Run(KvsimOptions& o) {
        // Options end at the first argument without a leading dash. A lone "-" or an empty
        // argument also ends them and is taken as the model.
        while (i_ < args_.size() && args_[i_].size() > 1 && args_[i_][0] == '-') {
            const std::string& a = args_[i_++];
            if (a == "--help" || a == "-h") {
                o.help = true;
                return true;
            } else if (a == "--values") {
                o.values = true;
                // Without a type every type is meant and valuesType stays empty. With one, it must
                // be the last argument.
                if (i_ >= args_.size()) return true;
                const std::string& type = args_[i_++];
                if (i_ < args_.size()) return Fail(args_[i_], "--values takes one feature type");
                o.valuesType = FormatTypeSpelling(type);
                if (o.valuesType.empty()) return Fail(type, "unknown feature type");
                return true;
            } else if (a == "--yes") {
                // When both --yes and --no are given, the later one wins.
                o.answer = KvsimAnswer::Yes;
            } else if (a == "--no") {
                o.answer = KvsimAnswer::No;
            } else if (a == "--addin" || a == "--save") {
                if (i_ >= args_.size()) return Fail(a, "a value is missing");
                if (args_[i_].empty()) return Fail(a, "the value is empty");
                (a == "--addin" ? o.addinDir : o.save) = args_[i_++];
            } else {
                return Fail(a, "unknown option");
            }
        }
        if (i_ >= args_.size()) return Fail("MODEL", "no model file given");
        o.model = args_[i_++];
        if (i_ >= args_.size()) return Fail("COMMAND", "no command given");
        while (i_ < args_.size()) {
            KvsimCommand c;
            if (!Command(c)) return false;
            o.commands.push_back(c);
        }
        return true;
    }

private:
    // Returns false, so that a caller can record the error and leave in one statement.
    bool Fail(const std::string& culprit, const std::string& reason) {
        culprit_ = culprit;
        reason_ = reason;
        return false;
    }
    bool KnownParam(const std::string& type, const std::string& param) {
        if (FindKvsimParam(type, param)) return true;
        const std::string known = KvsimParamNames(type);
        return Fail(param, "no parameter of " + type + (known.empty() ? "" : " (known: " + known + ")"));
    }
    // Also true at the end of the arguments, so a false result guarantees that the current
    // argument exists. The loops and checks below index it on that promise.
    bool AtCommand() const { return i_ >= args_.size() || kCommands.count(args_[i_]); }

    bool Command(KvsimCommand& c) {
        c.name = args_[i_];
        if (!kCommands.count(c.name)) return Fail(c.name, "unknown command");
        ++i_;
        if (c.name == "tree") return true;
        if (c.name == "simplify") return Simplify(c);
        if (AtCommand() || args_[i_].rfind("--", 0) == 0) return Fail(c.name, "a feature type is missing");
        const KvsimTypeEntry* type = FindKvsimType(args_[i_]);
        if (!type) return Fail(args_[i_], "unknown feature type");
        // The host's type name is stored, not the word typed, and the parameter checks below look
        // it up by that name.
        c.type = type->hostType;
        ++i_;
        while (!AtCommand()) {
            const std::string& a = args_[i_];
            if (a == "--only") {
                if (c.name == "find") return Fail(a, "find takes no --only");
                if (++i_ >= args_.size()) return Fail(a, "a value is missing");
                // A second --only replaces the first list instead of adding to it.
                c.only = SplitList(args_[i_++]);
                for (const std::string& n : c.only)
                    if (n.empty()) return Fail("--only", "an empty name");
            } else if (a == "set") {
                if (c.name != "modify") return Fail(a, "only modify sets values");
                ++i_;
                // The values end at --only or at the next command, so --only may stand before or
                // after set.
                while (!AtCommand() && args_[i_] != "--only") {
                    const std::string& s = args_[i_++];
                    // Splits at the first equals sign, so A=b=c sets A to "b=c". A missing name or
                    // an empty value is refused.
                    const size_t eq = s.find('=');
                    if (eq == std::string::npos || eq == 0 || eq + 1 == s.size())
                        return Fail(s, "PARAM=VALUE expected");
                    if (!KnownParam(c.type, s.substr(0, eq))) return false;
                    c.sets.push_back({s.substr(0, eq), s.substr(eq + 1)});
                }
                if (c.sets.empty()) return Fail("set", "no PARAM=VALUE follows");
            } else {
                if (!c.sets.empty()) return Fail(a, "conditions come before set");
                // Three arguments are needed from the cursor on. At index 4 of 7 the last one is
                // index 6 and passes; with 6 arguments it is refused.
                if (i_ + 2 >= args_.size())
                    return Fail(a, "a condition is PARAM OP VALUE");
                KvsimCondition k{args_[i_], args_[i_ + 1], args_[i_ + 2]};
                if (!KnownParam(c.type, k.param)) return false;
                if (k.op != "<" && k.op != ">" && k.op != "=") return Fail(k.op, "the compare mode is <, > or =");
                c.conditions.push_back(k);
                // All three are taken at once, without asking AtCommand, so a condition's value
                // may be a command word such as tree.
                i_ += 3;
            }
        }
        if (c.name == "modify" && c.sets.empty()) return Fail("modify", "set PARAM=VALUE is missing");
        return true;
    }

    // The options may come in any order, and the loop ends at the next command word or the end of
    // the arguments.
    bool Simplify(KvsimCommand& c) {
        while (!AtCommand()) {
            const std::string& a = args_[i_++];
            if (a == "--factor") {
                if (i_ >= args_.size()) return Fail(a, "a value is missing");
                c.factor = args_[i_++];
                if (!IsNumber(c.factor)) return Fail(c.factor, "the factor is a number");
            } else if (a == "--kinds") {
                if (i_ >= args_.size()) return Fail(a, "a value is missing");
                const std::string list = args_[i_++];
                // Only the single word all means every kind, and the kinds list then stays empty.
                // "all,hole" is split and refused, as all is not among the kinds.
                c.allKinds = list == "all";
                c.kinds = c.allKinds ? std::vector<std::string>() : SplitList(list);
                for (const std::string& k : c.kinds)
                    if (!kKinds.count(k)) return Fail(list, "kinds are fillet, chamfer, hole, extrusion, revolution or all");
            } else if (a == "--by-volume") {
                c.byVolume = true;
            } else if (a == "--keep-mated") {
                c.keepMated = true;
            } else if (a == "--apply") {
                c.apply = true;
            } else if (a == "--config") {
                if (i_ >= args_.size()) return Fail(a, "a value is missing");
                if (args_[i_].empty()) return Fail(a, "the value is empty");
                c.config = args_[i_++];
            } else {
                return Fail(a, "unknown simplify option");
            }
        }
        // Checked after the loop, so that --config may also stand before --apply.
        if (!c.config.empty() && !c.apply) return Fail("--config", "only with --apply");
        return true;
    }

    const std::vector<std::string>& args_;
    std::string& culprit_;
    std::string& reason_;
    size_t i_ = 0;
};

} // namespace

bool ParseKvsimArgs(const std::vector<std::string>& args, KvsimOptions& options, std::string& culprit,
                    std::string& reason) {
    return Parser(args, culprit, reason).Run(options);
}

const char* KvsimUsage() {
    return "usage: kvsim [--addin DIR] [--save OUT] [--yes|--no] MODEL COMMAND [ARG...] [COMMAND [ARG...]]...\n"
           "       kvsim --values [TYPE]   the value keys of the model file's feature types\n"
           "commands:\n"
           "  find TYPE [PARAM OP VALUE]...\n"
           "  modify TYPE [PARAM OP VALUE]... set PARAM=VALUE... [--only NAME,...]\n"
           "  suppress TYPE [PARAM OP VALUE]... [--only NAME,...]\n"
           "  unsuppress TYPE [PARAM OP VALUE]... [--only NAME,...]\n"
           "  simplify [--factor F] [--kinds fillet,chamfer,hole,extrusion,revolution|all] [--by-volume]\n"
           "           [--keep-mated] [--apply [--config NAME]]\n"
           "  tree\n";
}

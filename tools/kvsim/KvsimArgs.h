// The command line of kvsim:
//   kvsim [options] MODEL COMMAND [ARG...] [COMMAND [ARG...]]...
#pragma once

#include <string>
#include <vector>

// A condition of a find: the feature's PARAM compared with VALUE (typed as given).
struct KvsimCondition {
    std::string param;
    std::string op; // "<", ">" or "="
    std::string value;
};

struct KvsimCommand {
    std::string name; // find, modify, suppress, unsuppress, simplify, tree
    std::string type; // the host type name (find, modify, suppress, unsuppress)
    std::vector<KvsimCondition> conditions;
    std::vector<std::pair<std::string, std::string>> sets; // modify: PARAM=VALUE
    std::vector<std::string> only;                          // --only NAME,...
    // simplify
    std::string factor;
    std::vector<std::string> kinds; // fillet, chamfer, hole, extrusion, revolution
    bool allKinds = false;          // --kinds all: every kind the page offers
    bool byVolume = false;
    bool keepMated = false;
    bool apply = false;
    std::string config;
};

enum class KvsimAnswer { Default, Yes, No };

struct KvsimOptions {
    std::string addinDir; // "" : the build's addin folder
    std::string save;
    KvsimAnswer answer = KvsimAnswer::Default;
    bool help = false;
    // --values [TYPE]: the value keys of the model format, of TYPE or of every type.
    bool values = false;
    std::string valuesType;
    std::string model;
    std::vector<KvsimCommand> commands;
};

// False with the argument at fault and the reason.
bool ParseKvsimArgs(const std::vector<std::string>& args, KvsimOptions& options, std::string& culprit,
                    std::string& reason);

const char* KvsimUsage();

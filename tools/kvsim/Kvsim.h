// The command-line host: reads a model file, starts the simulated host, loads the
// add-in as the host does and works its commands like a user (README.md).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Exit codes.
enum KvsimExit { kKvsimOk = 0, kKvsimCommandFailed = 1, kKvsimBadArguments = 2, kKvsimBadModel = 3, kKvsimBadAddin = 4 };

// A whole run; args without the program name. Results go to out, messages, progress
// and errors to err.
int KvsimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

class HsApplication;
// The same; inspect, when given, sees the host once the commands are done (or one
// failed), before it shuts down, so a test can compare its documents with the model.
int KvsimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const std::function<void(HsApplication&)>& inspect);

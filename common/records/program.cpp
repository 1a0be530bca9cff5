/*
 * Picks a command by the first argument, runs it and turns whatever it throws into a message on
 * err and an exit status. Help, version and results all go to out and share the flush and check at
 * the end, which can replace a success status with a failure.
 */
#include "records/program.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "records/record_errors.h"
#include "records/record_help.h"

namespace records {

int RunProgram(const Program& program, std::span<const Command* const> commands, const std::vector<std::string>& args,
               std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    program.printHelp(commands, err);
    return kStatusUsage;
  }
  int status = kStatusUsage;
  const std::string& name = args[0];
  // May be end here, as for "--version", so the unknown-command branch must come before those that
  // dereference it.
  const auto found = std::find_if(commands.begin(), commands.end(), [&](const Command* c) { return name == c->name; });
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // An -h standing as an option's value counts too: "--input-file -h" prints the help.
  const bool help = std::any_of(rest.begin(), rest.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
  if (name == "--help" || name == "-h") {
    program.printHelp(commands, out);
    status = kStatusSuccess;
  } else if (name == "--version") {
    out << program.name << ' ' << program.version << '\n';
    status = kStatusSuccess;
  } else if (found == commands.end()) {
    err << program.name << ": unknown command '" << EscapeControls(name) << "'\nTry '" << program.name
        << " --help'.\n";
    return kStatusUsage;
  } else if (help) {
    out << (*found)->help;
    if ((*found)->records) out << program.recordsHelp << kPlacesAndCsvHelp << program.recordsHelpEnd;
    out << program.statusHelp;
    status = kStatusSuccess;
  } else {
    Arguments arguments(std::move(rest), program.readNumber);
    // Clears what earlier library calls left, which would otherwise be reported as the reason of a
    // failed write.
    errno = 0;
    const std::string prefix = std::string(program.name) + ' ' + name + ": ";
    // InputError derives from UsageError, so its handler must stand first or its message would
    // gain the hint to the help.
    try {
      status = (*found)->run(arguments, in, out, err);
    } catch (const InputError& e) {
      err << prefix << EscapeControls(e.what()) << '\n';
      status = kStatusUsage;
    } catch (const UsageError& e) {
      err << prefix << EscapeControls(e.what()) << "\nTry '" << program.name << ' ' << name << " --help'.\n";
      status = kStatusUsage;
    } catch (const std::exception& e) {
      err << prefix << EscapeControls(e.what()) << '\n';
      status = kStatusRunFailed;
    } catch (...) {
      err << prefix << "unexpected failure\n";
      status = kStatusRunFailed;
    }
  }
  // Buffered results reach the file only here; a write that failed on the way (the
  // record loop stops at it, so errno still holds its reason) or fails now must not pass
  // for a complete result.
  out.flush();
  if (!out) {
    // Saved before anything is written to err, since that output may change errno.
    const int code = errno;
    err << program.name << ": cannot write the results"
        << (code ? std::string(": ") + std::strerror(code) : std::string()) << '\n';
    return kStatusRunFailed;
  }
  return status;
}

}  // namespace records

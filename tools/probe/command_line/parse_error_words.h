// CLI11's messages for an option it refuses, in the probe's words.
#ifndef TOOLS_PROBE_COMMAND_LINE_PARSE_ERROR_WORDS_H
#define TOOLS_PROBE_COMMAND_LINE_PARSE_ERROR_WORDS_H

#include <string>

namespace CLI {
class ParseError;
}  // namespace CLI

namespace probe {

// CLI11 words a fault of one option as "NAME: DETAIL"; the probe says "NAME takes ...",
// "NAME needs a value" or "NAME is a flag, which takes no value ...". Other messages are
// kept as CLI11 gives them. Either may quote the command line: the caller escapes it.
std::string DescribeParseError(const CLI::ParseError& error);

}  // namespace probe

#endif

// Which folder may include which, as docs/architecture.md writes it down, checked over the
// #include lines of the product, the simulated client and tools/: each file's folder may
// include only the folders its row names, no file includes itself however far round, and in
// the probe no two units (a header and its source taken together) need each other.
#ifndef TESTS_ARCHITECTURE_INCLUDE_RULES_H
#define TESTS_ARCHITECTURE_INCLUDE_RULES_H

#include <map>
#include <string>
#include <vector>

// A file's path from the repository's root, with the quoted #include texts it holds.
using IncludeTree = std::map<std::string, std::vector<std::string>>;

// The folder a file's rule is looked up by: its own folder under tools/probe/ (the probe's
// folders each have a row), else the top folder (tools/X/ for a tool).
std::string RuleFolder(const std::string& path);

// The folders each folder may include, besides itself.
const std::map<std::string, std::vector<std::string>>& IncludeRules();

// Each way the tree breaks the rules, in words that name the file; empty when it keeps them.
std::vector<std::string> IncludeRuleBreaches(const IncludeTree& tree);

// A loop among the rules themselves ("a -> b -> a"), or "" when they allow none.
std::string LoopInTheRules();

#endif

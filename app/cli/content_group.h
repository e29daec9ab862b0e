#pragma once
// The "content" group of subcommands, shared by every content tool.

namespace CLI {
class App;
}

namespace app {

// The group, made on first use.
CLI::App* ContentGroup(CLI::App& program);

}  // namespace app

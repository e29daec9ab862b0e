#pragma once
// A PostgreSQL cluster of its own for a test binary: made with initdb in a temporary folder,
// listening only on a unix socket inside it, stopped and removed with the helper. PostgreSQL will
// not run as root, so as root the cluster belongs to the postgres user.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace test {

class ThrowawayPostgres {
 public:
  static constexpr const char* kPrograms = "/usr/lib/postgresql/15/bin";

  ThrowawayPostgres() : m_root("postgres") {}
  ~ThrowawayPostgres() {
    if (m_started)
      RunCommand(AsOwner() + Program("pg_ctl") + " -D " + m_root.Path("cluster") + " -m immediate -w stop");
  }
  ThrowawayPostgres(const ThrowawayPostgres&) = delete;
  ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

  // Empty when the cluster runs; otherwise what went wrong, and what to install when that is it.
  std::string Start() {
    if (!std::filesystem::exists(Program("initdb")) || !std::filesystem::exists(Program("pg_ctl")))
      return std::string("PostgreSQL 15's programs are not in ") + kPrograms +
             ": install them (apt-get install postgresql-15)";
    if (::geteuid() == 0) {
      const ProgramResult owned = RunCommand("chown postgres: " + m_root.string());
      if (owned.status != 0) return "cannot give the cluster's folder to the postgres user: " + owned.output;
    }
    const ProgramResult made = RunCommand(AsOwner() + Program("initdb") + " -D " + m_root.Path("cluster") +
                                          " -U nimbora --auth=trust --encoding=UTF8 -N");
    if (made.status != 0) return "initdb failed: " + made.output;
    // The cluster dies with the test: it need not wait for the disk.
    const ProgramResult started = RunCommand(AsOwner() + Program("pg_ctl") + " -D " + m_root.Path("cluster") +
                                             " -l " + m_root.Path("postgres.log") +
                                             " -w -o \"-c listen_addresses='' -c unix_socket_directories='" +
                                             m_root.string() + "' -c fsync=off\" start");
    if (started.status != 0) return "pg_ctl could not start the cluster: " + started.output;
    m_started = true;
    return "";
  }

  // The libpq address of the cluster's own database.
  std::string address() const { return "host=" + m_root.string() + " user=nimbora dbname=postgres"; }
  // Runs one statement with psql and gives its bare output.
  ProgramResult Query(const std::string& sql) const {
    return RunCommand(Program("psql") + " -h " + m_root.string() + " -U nimbora -d postgres -tAq -c \"" +
                      sql + "\"");
  }
  const TempFolder& folder() const { return m_root; }

 private:
  static std::string Program(const std::string& name) { return std::string(kPrograms) + "/" + name; }
  static std::string AsOwner() { return ::geteuid() == 0 ? "runuser -u postgres -- " : ""; }

  TempFolder m_root;
  bool m_started = false;
};

}  // namespace test

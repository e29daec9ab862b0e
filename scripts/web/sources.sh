#!/usr/bin/env bash
# Fetches and unpacks the Debian source packages of the web build's libraries into
# $WEB_DEPS/src/NAME-VERSION, using apt with a sources folder of its own (the system's apt
# configuration is left as it is). A package already unpacked is not fetched again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/versions.sh"
: "${WEB_DEPS:?WEB_DEPS names the cache folder}"

apt_dir="$WEB_DEPS/apt"
src_dir="$WEB_DEPS/src"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$src_dir"

# The same mirrors and suites as the system's binary entries, as source entries.
write_sources() {
  local out="$apt_dir/sources.list.d/nimbora-web-src.sources"
  local tmp="$out.new"
  : >"$tmp"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -n 's/^Types:.*\bdeb\b.*/Types: deb-src/; p' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  mv "$tmp" "$out"
  # And the one-line entries of an older layout (/etc/apt/sources.list and *.list).
  local lines="$apt_dir/sources.list.d/nimbora-web-src.list"
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed -n 's/^deb\s\+/deb-src /p' >"$lines.new" || true
  mv "$lines.new" "$lines"
}

apt_opts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
          -o "APT::Sandbox::User=root")

# The version to build: the installed one when the archive still serves its source; when a newer
# security update has replaced it there, the newest the archive has (said on the way: the fixes
# between them do not change what the game computes with these libraries).
pick_version() {
  local name="$1" installed="$2" best=""
  local versions
  versions=$(apt-cache "${apt_opts[@]}" showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p')
  for v in $versions; do
    [ "$v" = "$installed" ] && { echo "$v"; return; }
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
  done
  [ -n "$best" ] || { echo "web: the archive has no source of $name" >&2; return 1; }
  echo "web: $name $installed is no longer in the archive; building $best" >&2
  echo "$best"
}

# What is already unpacked, by source package, from an earlier run.
unpacked_version() { head -n 1 "$src_dir/$1.version" 2>/dev/null || true; }

needed=()
for pkg in "${NIMBORA_WEB_LIBRARIES[@]}"; do
  read -r name version < <(web_source_of "$pkg")
  [ "$(unpacked_version "$name")" = "installed $version" ] || needed+=("$name=$version")
done
[ ${#needed[@]} -eq 0 ] && exit 0

write_sources
if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
  echo "web: reading the source package lists"
  apt-get "${apt_opts[@]}" update -qq
fi
for want in "${needed[@]}"; do
  name="${want%%=*}"
  installed="${want#*=}"
  version=$(pick_version "$name" "$installed")
  want="$name=$version"
  work="$src_dir/.fetch-$name"
  rm -rf "$work" && mkdir -p "$work"
  echo "web: fetching the source of $name $version"
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only -qq "$want" >/dev/null)
  dsc=$(ls "$work"/*.dsc)
  rm -rf "$src_dir/$name"
  dpkg-source --no-check -x "$dsc" "$src_dir/$name" >/dev/null
  # dpkg-source leaves a copy of the upstream tarballs beside the unpacked tree.
  rm -rf "$work" "$src_dir/${name}_"*.tar.*
  # The build keys its stamps on this: a new version is rebuilt.
  echo "installed $installed" >"$src_dir/$name.version"
  echo "source $version" >>"$src_dir/$name.version"
done

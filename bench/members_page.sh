#!/usr/bin/env bash
# The members page's load (or another benchmark named, e.g. bench_picker) beside the mariadb client's
# fetch of the same rows.
exec "$(dirname "$0")/with_server.sh" "${1:-bench_members_page}"

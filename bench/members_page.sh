#!/usr/bin/env bash
# The members page's load beside the mariadb client's fetch of the same rows.
exec "$(dirname "$0")/with_server.sh" bench_members_page

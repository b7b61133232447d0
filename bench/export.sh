#!/usr/bin/env bash
# The list exporter's HTML and TXT beside mariadb --html | iconv -t cp1250 for the same table.
exec "$(dirname "$0")/with_server.sh" bench_export

#!/usr/bin/env bash
# Runs bench_budget_list (one account's budget list among 200,000 entries) against a private MariaDB of its own.
exec "$(dirname "$0")/with_server.sh" bench_budget_list

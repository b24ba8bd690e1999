#!/bin/sh
# Starts Pelodar in its own folder: the writing lessons' list is looked up from the working folder.
here=$(dirname "$(readlink -f "$0")")
cd "$here/../lib/pelodar" || exit 1
exec ./pelodar "$@"

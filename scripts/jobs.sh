#!/usr/bin/env bash
# How many jobs a build or a test run takes on this machine: one per processor this
# process may use (taskset and container limits count), at most 8, so that a 2-core
# machine is not run at four times its width and a large one is shared with others.
n=$(nproc)
echo $((n < 8 ? n : 8))

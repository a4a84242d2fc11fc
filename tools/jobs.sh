# SPDX-License-Identifier: GPL-3.0-or-later
# How many compile jobs a build runs at once, for test.sh and tools/windows.sh (sourced by both).
# ORLENZA_JOBS sets it; otherwise it is one job per core, but no more than the free memory holds
# at 1.5 GiB a job (compiling the largest file of Qt for Windows took 0.8 GB, the largest of the
# sanitizer build 0.5 GB), and at least one. Sets orlenza_jobs; exits when ORLENZA_JOBS is not
# a count.
orlenza_jobs_for_machine() {
    local cores available_kb by_memory
    cores=$(nproc)
    available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
    by_memory=$((${available_kb:-0} / (1536 * 1024)))
    local jobs=$((cores < by_memory ? cores : by_memory))
    echo $((jobs < 1 ? 1 : jobs))
}
if [ -n "${ORLENZA_JOBS:-}" ]; then
    if ! [[ $ORLENZA_JOBS =~ ^[1-9][0-9]*$ ]]; then
        echo "ORLENZA_JOBS must be a count of jobs, not '$ORLENZA_JOBS'" >&2
        exit 2
    fi
    orlenza_jobs=$ORLENZA_JOBS
else
    orlenza_jobs=$(orlenza_jobs_for_machine)
fi
